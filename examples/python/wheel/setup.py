"""What pyproject.toml cannot say: the summary, read from the README, and a
wheel tagged for the one platform whose library it holds, for any Python 3
(the binding is ctypes alone)."""

import re

from setuptools import Distribution, setup
from wheel.bdist_wheel import bdist_wheel


def summary():
    """The README's first sentence, on one line."""
    with open("README.md", encoding="utf-8") as readme:
        text = readme.read()
    paragraph = re.search(r"\n\n([^#\n][^\n]*(?:\n[^\n]+)*)", text).group(1)
    return re.match(r"(.+?\.)(?:\s|$)", " ".join(paragraph.split())).group(1)


class PlatformDistribution(Distribution):
    """Holds a native library: platform-specific, as an extension would be."""

    def has_ext_modules(self):
        return True


class PlatformWheel(bdist_wheel):
    """py3-none-PLATFORM, PLATFORM from --plat-name."""

    def get_tag(self):
        return "py3", "none", super().get_tag()[2]


setup(description=summary(), distclass=PlatformDistribution, cmdclass={"bdist_wheel": PlatformWheel})
