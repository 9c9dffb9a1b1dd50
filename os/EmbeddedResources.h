// Files built into the executable as read-only data (the game's archive,
// the splash pictures, the icon), found by name. A build step
// (tarnwick_embed in cmake/Embed.cmake) places each file into the program.
#pragma once
#include <cstddef>

namespace os {

struct EmbeddedResource {
  const char* name;
  const unsigned char* begin;
  const unsigned char* end;

  size_t size() const { return size_t(end - begin); }
};

// The resource with the given name (compared without regard to case), or
// null when the program has none of that name.
const EmbeddedResource* findEmbeddedResource(const char* name);

}  // namespace os

// Registers an embedded resource; used by the generated embedding files.
// The section holds pointers only, so that the pieces contributed by
// different object files line up without alignment gaps.
#define OS_EMBEDDED_RESOURCE(id, name, begin, end)                              \
  static const os::EmbeddedResource id = {name, begin, end};                    \
  __attribute__((used, section("jresources"))) static const os::EmbeddedResource* \
      const id##_entry = &id
