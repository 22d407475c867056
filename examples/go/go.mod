module varnet.dev/varnet

go 1.17
