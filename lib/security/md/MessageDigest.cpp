#include "lib/security/md/MessageDigest.h"

J_DEFINE_CLASS(security_md_MessageDigest, java_lang_Object, nullptr)
