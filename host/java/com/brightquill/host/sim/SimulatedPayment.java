package com.brightquill.host.sim;

import com.brightquill.host.HostLog;
import com.brightquill.jni.JNIUtils;

/**
 * A store's billing as the game meets it: the payment answers later on a
 * thread of its own with handlePurchaseResponse, 0 once the money is on the
 * player's server wallet. How it ends is set by SimulatedBehaviour
 * ("purchase=ok|cancel|fail").
 */
public final class SimulatedPayment {
    public static final int PAID = 0;
    public static final int CANCELLED = 1;
    public static final int FAILED = 2;

    private static final String TAG = "SimulatedPayment";

    private SimulatedPayment() {
    }

    public static void purchase(String order, int playerId) {
        SimulatedPlatform.answer("purchase", () -> JNIUtils.handlePurchaseResponse(settle(order, playerId)));
    }

    private static int settle(String orderText, int playerId) {
        PurchaseOrder order = PurchaseOrder.parse(orderText);
        if (order == null || playerId <= 0) {
            HostLog.error(TAG, order == null ? "not an order the store sells" : "no such player");
            return FAILED;
        }
        switch (SimulatedBehaviour.of("purchase")) {
            case "cancel":
                HostLog.info(TAG, "pack " + order.packId + ": cancelled by the player");
                return CANCELLED;
            case "fail":
                HostLog.info(TAG, "pack " + order.packId + ": the payment was declined");
                return FAILED;
            default:
                break;
        }
        if (!WalletCredit.credit(playerId, order.amount)) {
            return FAILED;
        }
        HostLog.info(TAG, "pack " + order.packId + ": paid, " + order.amount + " credited");
        return PAID;
    }
}
