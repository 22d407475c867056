"""python -m varnet: the vendor, the model and the identity fields, as the
script prints them."""

import sys

from varnet import main

sys.exit(main())
