#include "physics/StaticBody.h"
