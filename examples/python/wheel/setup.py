"""What pyproject.toml cannot say: a wheel tagged for the one platform whose
library it holds, for any Python 3 (the binding is ctypes alone)."""

from setuptools import Distribution, setup
from wheel.bdist_wheel import bdist_wheel


class PlatformDistribution(Distribution):
    """Holds a native library: platform-specific, as an extension would be."""

    def has_ext_modules(self):
        return True


class PlatformWheel(bdist_wheel):
    """py3-none-PLATFORM, PLATFORM from --plat-name."""

    def get_tag(self):
        return "py3", "none", super().get_tag()[2]


setup(distclass=PlatformDistribution, cmdclass={"bdist_wheel": PlatformWheel})
