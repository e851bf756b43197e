// The payment provider's answer, on the thread of the Java side's call.
#include <jni.h>

#include "social/CPlatformsCallback.h"

extern "C" JNIEXPORT void JNICALL Java_com_brightquill_jni_JNIUtils_handlePurchaseResponse(JNIEnv* /*env*/,
                                                                                           jclass /*clazz*/,
                                                                                           jint result) {
  CPlatformsCallback::handlePurchaseResponse(result);
}
