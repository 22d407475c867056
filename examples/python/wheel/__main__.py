"""python -m varnet: the vendor and the model, as the script prints them."""

import sys

from varnet import main

sys.exit(main())
