/*
 * Provides the storage for the scratch matrix all Solid objects share.
 */
#include "physics/Solid.h"

Matrix33 Solid::aux(1.0f);
