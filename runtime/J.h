// Everything of the object runtime that class code uses.
#pragma once
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Literal.h"
#include "runtime/Object.h"
#include "runtime/Startup.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "runtime/Throwable.h"
