// The payment provider's answer. The purchase flow that waits for it is not
// part of the library yet, so the answer is only logged.
#include <jni.h>

#include "engine/base/Log.h"

extern "C" JNIEXPORT void JNICALL Java_com_brightquill_jni_JNIUtils_handlePurchaseResponse(JNIEnv* /*env*/,
                                                                                           jclass /*clazz*/,
                                                                                           jint result) {
  engine::log("handlePurchaseResponse: %d (%s)", static_cast<int>(result), result == 0 ? "paid" : "ignored");
}
