// Scene tests; filled in with the scenes.
#include <gtest/gtest.h>
