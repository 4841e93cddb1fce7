// The shared precompiled header of the test programs: the game's, and GoogleTest.
#pragma once

#include "pch.h"

#include <gtest/gtest.h>
