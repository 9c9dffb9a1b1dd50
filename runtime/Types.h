// Primitive value types of the object runtime, named after the classic
// class-library's types.
#pragma once
#include <cstddef>
#include <cstdint>

using jbyte = int8_t;
using jboolean = bool;
using jchar = char16_t;
using jshort = int16_t;
using jint = int32_t;
using jlong = int64_t;
using jfloat = float;
using jdouble = double;

#define J_CONCAT_INNER(a, b) a##b
#define J_CONCAT(a, b) J_CONCAT_INNER(a, b)
