package com.brightquill.host.sim;

import java.util.Map;

/**
 * The order text the game hands to the payment: {"id","name","price"}, all
 * texts. The pack's name starts with the amount of money it holds ("500 Gold"),
 * which is what a completed payment credits.
 */
public final class PurchaseOrder {
    /** The largest amount one pack may credit: larger numbers are no pack of ours. */
    public static final int MAX_AMOUNT = 1_000_000;

    public final int packId;
    public final String name;
    public final int amount;

    private PurchaseOrder(int packId, String name, int amount) {
        this.packId = packId;
        this.name = name;
        this.amount = amount;
    }

    /** The order in `text`, or null (the reason logged by the caller) when it is not a usable order. */
    public static PurchaseOrder parse(String text) {
        Map<String, String> fields = JsonText.flatObject(text);
        if (fields == null || !fields.keySet().equals(java.util.Set.of("id", "name", "price"))) {
            return null;
        }
        int id = wholeNumber(fields.get("id"), 9);
        int amount = wholeNumber(leadingDigits(fields.get("name")), 7);
        if (id <= 0 || amount <= 0 || amount > MAX_AMOUNT || !isPrice(fields.get("price"))) {
            return null;
        }
        return new PurchaseOrder(id, fields.get("name"), amount);
    }

    private static String leadingDigits(String text) {
        int end = 0;
        while (end < text.length() && text.charAt(end) >= '0' && text.charAt(end) <= '9') {
            end++;
        }
        return text.substring(0, end);
    }

    /** The number in `text` of at most `maxDigits` ASCII digits, -1 for anything else. */
    private static int wholeNumber(String text, int maxDigits) {
        if (text.isEmpty() || text.length() > maxDigits) {
            return -1;
        }
        for (int i = 0; i < text.length(); i++) {
            if (text.charAt(i) < '0' || text.charAt(i) > '9') {
                return -1;
            }
        }
        return Integer.parseInt(text);
    }

    private static boolean isPrice(String text) {
        return text.matches("[0-9]{1,7}\\.[0-9]{2}");
    }
}
