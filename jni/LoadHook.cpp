// The native entry points the host app calls: the load hook and the class
// hand-over of hosts that register through nativeInit().
#include <jni.h>

#include "persist/JNIUtilities.h"
#include "persist/user/JniUtilities.h"
#include "persist/user/UserPreferences.h"

extern "C" {

// Stores the VM once, for every JNI support class of the library.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) { return kob::JNIUtilities::onLoad(vm); }

JNIEXPORT void JNICALL Java_com_brightquill_JniUtilities_nativeInit(JNIEnv* env, jclass clazz) {
  kob::JniUtilities::setClass(env, clazz);
}

JNIEXPORT void JNICALL Java_com_brightquill_UserPreferences_nativeInit(JNIEnv* env, jclass clazz) {
  kob::UserPreferences::setClass(env, clazz);
}

}  // extern "C"
