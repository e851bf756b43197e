#pragma once

#include <jni.h>

#include <string>

namespace kob {

/// Text between the native side (UTF-8) and Java (UTF-16). JNI's own "UTF"
/// calls speak modified UTF-8, which spells characters outside the basic
/// plane with six bytes and turns malformed input into undefined behaviour;
/// these go through UTF-16 and convert exactly instead.

/// A new local Java string holding `text`; nullptr when `text` is not valid
/// UTF-8 or the VM is out of memory.
jstring newJavaString(JNIEnv* env, const std::string& text);

/// Copies a Java string as UTF-8. false for a null string; an unpaired
/// surrogate becomes U+FFFD.
bool javaStringToUtf8(JNIEnv* env, jstring string, std::string& out);

}  // namespace kob
