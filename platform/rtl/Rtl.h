#pragma once
// The whole run-time library in one include.
#include "Currency.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "Format.h"
#include "Math.h"
#include "Strings.h"
#include "Variants.h"
