package com.brightquill.jni;

/** Hands the payment provider's answer to the native library. */
public final class JNIUtils {
    private JNIUtils() {
    }

    /** 0 means paid; other values are ignored. */
    public static native void handlePurchaseResponse(int result);
}
