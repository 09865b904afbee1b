#include "CThumbList.h"
