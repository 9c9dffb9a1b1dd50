#include "os/Registry.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <vector>

#include "os/DataDirectory.h"

namespace os::registry {

const char* const kValuesFileName = "registry.values";

namespace {

// ---- keys ----

// Key names on Windows are at most 255 characters; a directory name here
// is at most 255 bytes.
constexpr size_t kMaxSegment = 255;
// Preferences are a few dozen short values; anything near this size is
// not a values file of ours.
constexpr off_t kMaxValuesFile = 8 << 20;

struct Key {
  int root;
  // The path below the root, as the directories on disk spell it.
  std::vector<std::string> segments;
  // The directory that holds the values; empty for keys that hold none.
  std::string directory;
  bool writable;
};

// Handles are indexes + 1 into this table. Keys are never closed, and the
// table is never destroyed (no exit-time destructor).
std::vector<Key>& openKeys() {
  static auto* keys = new std::vector<Key>;
  return *keys;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

const Key* findKey(int handle) {
  static const Key roots[] = {
      {kClassesRoot, {}, "", true}, {kCurrentUser, {}, "", true}, {kLocalMachine, {}, "", true}};
  for (const Key& root : roots) {
    if (root.root == handle) return &root;
  }
  std::vector<Key>& keys = openKeys();
  if (handle <= 0 || size_t(handle) > keys.size()) return nullptr;
  return &keys[size_t(handle) - 1];
}

// A segment becomes one directory name, so it must not be able to leave
// its parent directory.
bool isValidSegment(std::string_view segment) {
  return !segment.empty() && segment.size() <= kMaxSegment && segment != "." && segment != ".." &&
         segment.find('/') == std::string_view::npos && segment.find('\0') == std::string_view::npos;
}

bool splitPath(std::string_view path, std::vector<std::string>* segments) {
  if (path.empty()) return true;
  size_t start = 0;
  while (true) {
    size_t end = path.find('\\', start);
    std::string_view segment = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!isValidSegment(segment)) return false;
    segments->emplace_back(segment);
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

bool isDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The spelling of the sub-directory of dir that matches name without
// regard to case, the exact spelling first.
std::optional<std::string> findSubdirectory(const std::string& dir, const std::string& name) {
  if (isDirectory(dir + "/" + name)) return name;
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (struct dirent* entry = readdir(listing)) {
    if (equalsIgnoreCase(entry->d_name, name) && isDirectory(dir + "/" + entry->d_name)) {
      found = entry->d_name;
      break;
    }
  }
  closedir(listing);
  return found;
}

// Walks (and with create makes) the directories of a key below
// "Software"; the found spellings replace the given ones.
int resolveDirectory(Key* key, bool create) {
  std::string dir = userConfigFolder(create);
  if (dir.empty()) return create ? EACCES : ENOENT;
  for (size_t i = 1; i < key->segments.size(); i++) {
    std::string& segment = key->segments[i];
    std::optional<std::string> existing = findSubdirectory(dir, segment);
    if (!existing && create) {
      if (mkdir((dir + "/" + segment).c_str(), 0700) != 0 && errno != EEXIST) return errno;
      existing = findSubdirectory(dir, segment);
    }
    if (!existing) return ENOENT;
    segment = *existing;
    dir += "/" + segment;
  }
  key->directory = dir;
  return 0;
}

int resolveKey(Key* key, bool create) {
  // Only the current user's "Software" branch exists here.
  if (key->segments.empty()) return 0;
  if (key->root != kCurrentUser || !equalsIgnoreCase(key->segments[0], "Software")) return create ? EACCES : ENOENT;
  key->segments[0] = "Software";
  if (key->segments.size() == 1) return 0;
  int result = resolveDirectory(key, create);
  if (result != 0) return result;
  if (key->writable && access(key->directory.c_str(), W_OK | X_OK) != 0) return EACCES;
  return 0;
}

int openOrCreate(int parent, std::string_view path, bool write, bool create, int* handle) {
  const Key* base = findKey(parent);
  if (base == nullptr) return EBADF;
  Key key{base->root, base->segments, "", write};
  if (!splitPath(path, &key.segments)) return EINVAL;
  int result = resolveKey(&key, create);
  if (result != 0) return result;
  std::vector<Key>& keys = openKeys();
  keys.push_back(std::move(key));
  *handle = int(keys.size());
  return 0;
}

// ---- the values file ----

struct Value {
  std::string name;
  uint32_t type;
  std::string data;
};
using Values = std::vector<Value>;

Value* findValue(Values& values, std::string_view name) {
  for (Value& value : values) {
    if (equalsIgnoreCase(value.name, name)) return &value;
  }
  return nullptr;
}

constexpr char kHexDigits[] = "0123456789abcdef";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendHexByte(std::string* out, unsigned char b) {
  *out += kHexDigits[b >> 4];
  *out += kHexDigits[b & 15];
}

// Names escape '=' (it ends the name) and '#' (it starts a comment); a
// final blank is escaped so that editors that trim lines keep it.
std::string escape(std::string_view text, bool isName) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    unsigned char b = text[i];
    bool last = i + 1 == text.size();
    if (b == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || b > 0x7e || (isName && (b == '=' || b == '#')) || (last && b == ' ')) {
      out += "\\x";
      appendHexByte(&out, b);
    } else {
      out += char(b);
    }
  }
  return out;
}

std::optional<std::string> unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] != '\\') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      i++;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 && hexDigit(text[i + 3]) >= 0) {
      out += char(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

std::optional<std::string> parseHexBytes(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += char(high * 16 + low);
  }
  return out;
}

// Exactly eight hexadecimal digits.
std::optional<uint32_t> parseNumber32(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  uint32_t n = 0;
  for (char c : text) {
    int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    n = n << 4 | uint32_t(d);
  }
  return n;
}

// Decimal digits only, 32 bits.
std::optional<uint32_t> parseTypeNumber(std::string_view text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + uint64_t(c - '0');
  }
  if (n > 0xffffffffu) return std::nullopt;
  return uint32_t(n);
}

std::string bytesOfNumber(uint32_t n, bool bigEndian) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; i++) out[size_t(bigEndian ? 3 - i : i)] = char(n >> (8 * i));
  return out;
}

uint32_t numberOfBytes(std::string_view data, bool bigEndian) {
  uint32_t n = 0;
  for (int i = 0; i < 4; i++) n |= uint32_t(uint8_t(data[size_t(bigEndian ? 3 - i : i)])) << (8 * i);
  return n;
}

std::optional<std::string> parseData(std::string_view typeWord, std::string_view payload, uint32_t* type) {
  if (typeWord == "sz" || typeWord == "expand_sz") {
    *type = typeWord == "sz" ? kTypeString : kTypeExpandString;
    std::optional<std::string> text = unescape(payload);
    if (text) *text += '\0';
    return text;
  }
  if (typeWord == "dword" || typeWord == "dword_be") {
    *type = typeWord == "dword" ? kTypeDword : kTypeDwordBigEndian;
    std::optional<uint32_t> n = parseNumber32(payload);
    if (!n) return std::nullopt;
    return bytesOfNumber(*n, *type == kTypeDwordBigEndian);
  }
  if (typeWord.size() > 5 && typeWord.substr(0, 4) == "hex(" && typeWord.back() == ')') {
    std::optional<uint32_t> n = parseTypeNumber(typeWord.substr(4, typeWord.size() - 5));
    if (!n) return std::nullopt;
    *type = *n;
    return parseHexBytes(payload);
  }
  return std::nullopt;
}

std::optional<Value> parseLine(std::string_view line) {
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::optional<std::string> name = unescape(line.substr(0, equals));
  std::string_view rest = line.substr(equals + 1);
  size_t colon = rest.find(':');
  if (!name || colon == std::string_view::npos) return std::nullopt;
  Value value{*name, 0, ""};
  std::optional<std::string> data = parseData(rest.substr(0, colon), rest.substr(colon + 1), &value.type);
  if (!data) return std::nullopt;
  value.data = *data;
  return value;
}

Values parseValues(std::string_view text) {
  Values values;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    std::optional<Value> value = parseLine(line);
    if (!value) continue;
    // A later line wins, as a later set would (the first spelling stays).
    if (Value* earlier = findValue(values, value->name)) {
      earlier->type = value->type;
      earlier->data = std::move(value->data);
    } else {
      values.push_back(std::move(*value));
    }
  }
  return values;
}

std::string formatData(const Value& value) {
  bool isText = value.type == kTypeString || value.type == kTypeExpandString;
  if (isText && !value.data.empty() && value.data.back() == '\0') {
    std::string_view text(value.data.data(), value.data.size() - 1);
    return (value.type == kTypeString ? "sz:" : "expand_sz:") + escape(text, false);
  }
  bool isNumber = value.type == kTypeDword || value.type == kTypeDwordBigEndian;
  if (isNumber && value.data.size() == 4) {
    uint32_t n = numberOfBytes(value.data, value.type == kTypeDwordBigEndian);
    std::string out = value.type == kTypeDword ? "dword:" : "dword_be:";
    for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(n >> shift) & 15];
    return out;
  }
  std::string out = "hex(" + std::to_string(value.type) + "):";
  for (char b : value.data) appendHexByte(&out, uint8_t(b));
  return out;
}

std::string formatValues(const Values& values) {
  std::string text = "# Registry values: name=type:data, one a line.\n";
  for (const Value& value : values) text += escape(value.name, true) + "=" + formatData(value) + "\n";
  return text;
}

// A missing file is an empty set; a file that cannot be read is an error,
// so that a write never replaces values it could not see.
int loadValues(const std::string& dir, Values* values) {
  int fd = ::open((dir + "/" + kValuesFileName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  struct stat info;
  int result = 0;
  std::string text;
  if (fstat(fd, &info) != 0) result = errno;
  else if (!S_ISREG(info.st_mode)) result = EINVAL;
  else if (info.st_size > kMaxValuesFile) result = EFBIG;
  char chunk[4096];
  while (result == 0) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = errno;
    if (n <= 0) break;
    text.append(chunk, size_t(n));
    if (text.size() > size_t(kMaxValuesFile)) result = EFBIG;
  }
  close(fd);
  if (result == 0) *values = parseValues(text);
  return result;
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes.remove_prefix(size_t(n));
  }
  return 0;
}

// The rename is atomic, and the data is on disk before it, so the file is
// always either the old or the new one.
int replaceFile(const std::string& dir, const std::string& content) {
  std::string temporary = dir + "/." + kValuesFileName + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  int result = writeAll(fd, content);
  if (result == 0 && fsync(fd) != 0) result = errno;
  if (close(fd) != 0 && result == 0) result = errno;
  if (result == 0 && rename(temporary.c_str(), (dir + "/" + kValuesFileName).c_str()) != 0) result = errno;
  if (result != 0) {
    unlink(temporary.c_str());
    return result;
  }
  // Makes the rename itself durable; a failure here loses nothing.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return 0;
}

// A volatile key's values, as its file would hold them, by handle; they are
// never written out.
std::map<int, std::string>& volatileKeys() {
  static auto* texts = new std::map<int, std::string>;
  return *texts;
}

std::string* volatileText(int handle) {
  auto found = volatileKeys().find(handle);
  return found == volatileKeys().end() ? nullptr : &found->second;
}

// The key of a change: open, writable and holding values.
int checkWritable(int handle) {
  const Key* key = findKey(handle);
  if (key == nullptr) return EBADF;
  if (!key->writable || (key->directory.empty() && volatileText(handle) == nullptr)) return EACCES;
  return 0;
}

int loadKeyValues(int handle, Values* values) {
  std::string* text = volatileText(handle);
  if (text == nullptr) return loadValues(findKey(handle)->directory, values);
  *values = parseValues(*text);
  return 0;
}

int storeKeyValues(int handle, const Values& values) {
  std::string* text = volatileText(handle);
  if (text == nullptr) return replaceFile(findKey(handle)->directory, formatValues(values));
  *text = formatValues(values);
  return 0;
}

}  // namespace

bool isRootKey(int key) { return key == kClassesRoot || key == kCurrentUser || key == kLocalMachine; }

int openKey(int parent, std::string_view path, bool write, int* key) {
  return openOrCreate(parent, path, write, false, key);
}

int createKey(int parent, std::string_view path, int* key) { return openOrCreate(parent, path, true, true, key); }

// What is stored under the key stays readable; its changes stay in memory.
int createVolatileKey(int parent, std::string_view path, int* handle) {
  const Key* base = findKey(parent);
  if (base == nullptr) return EBADF;
  Key key{base->root, base->segments, "", false};
  if (!splitPath(path, &key.segments)) return EINVAL;
  Values stored;
  if (resolveKey(&key, false) != 0 || loadValues(key.directory, &stored) != 0) key.directory.clear();
  key.writable = true;
  std::vector<Key>& keys = openKeys();
  keys.push_back(std::move(key));
  *handle = int(keys.size());
  volatileKeys()[*handle] = formatValues(stored);
  return 0;
}

int queryValue(int handle, std::string_view name, uint32_t* type, std::string* data) {
  const Key* key = findKey(handle);
  if (key == nullptr) return EBADF;
  if (key->directory.empty() && volatileText(handle) == nullptr) return ENOENT;
  Values values;
  int result = loadKeyValues(handle, &values);
  if (result != 0) return result;
  Value* value = findValue(values, name);
  if (value == nullptr) return ENOENT;
  *type = value->type;
  *data = value->data;
  return 0;
}

int setValue(int handle, std::string_view name, uint32_t type, std::string_view data) {
  Values values;
  int result = checkWritable(handle);
  if (result == 0) result = loadKeyValues(handle, &values);
  if (result != 0) return result;
  if (Value* existing = findValue(values, name)) {
    existing->type = type;
    existing->data = data;
  } else {
    values.push_back(Value{std::string(name), type, std::string(data)});
  }
  return storeKeyValues(handle, values);
}

int deleteValue(int handle, std::string_view name) {
  Values values;
  int result = checkWritable(handle);
  if (result == 0) result = loadKeyValues(handle, &values);
  if (result != 0) return result;
  Value* existing = findValue(values, name);
  if (existing == nullptr) return ENOENT;
  values.erase(values.begin() + (existing - values.data()));
  return storeKeyValues(handle, values);
}

std::string keyDirectory(int handle) {
  const Key* key = findKey(handle);
  return key == nullptr ? "" : key->directory;
}

}  // namespace os::registry
