#include <gtest/gtest.h>

#include "CatalogCommands.h"
