package com.brightquill.host.sim;

import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * How the simulated platform and payment answer, for tests and for trying
 * the game's failure paths by hand: each operation's outcome, set by a text
 * such as "login=cancel,publish=fail"; the operations it does not name
 * succeed. "reset" (or an empty text) makes every operation succeed again.
 *
 * Operations and their outcomes (the first is the default):
 *   login    ok | cancel | fail | never  (never: no answer at all)
 *   me       ok | fail | hostile        (hostile: an answer that is no JSON)
 *   friends  ok | fail | hostile        (hostile: a friend whose name holds '|')
 *   picture  ok | fail
 *   publish  ok | fail
 *   purchase ok | cancel | fail
 */
public final class SimulatedBehaviour {
    public static final String OK = "ok";

    private static final Map<String, Set<String>> OUTCOMES = Map.of(
            "login", Set.of("ok", "cancel", "fail", "never"),
            "me", Set.of("ok", "fail", "hostile"),
            "friends", Set.of("ok", "fail", "hostile"),
            "picture", Set.of("ok", "fail"),
            "publish", Set.of("ok", "fail"),
            "purchase", Set.of("ok", "cancel", "fail"));

    private static final Map<String, String> CURRENT = new ConcurrentHashMap<>();

    private SimulatedBehaviour() {
    }

    /** Replaces the behaviour with `text`; an unknown operation or outcome throws and changes nothing. */
    public static synchronized void set(String text) {
        if (text == null || text.isBlank() || text.trim().equals("reset")) {
            CURRENT.clear();
            return;
        }
        Map<String, String> parsed = new java.util.HashMap<>();
        for (String item : text.split(",")) {
            String[] parts = item.trim().split("=", 2);
            Set<String> allowed = OUTCOMES.get(parts[0]);
            if (parts.length != 2 || allowed == null || !allowed.contains(parts[1])) {
                throw new IllegalArgumentException("unknown behaviour: " + item.trim());
            }
            parsed.put(parts[0], parts[1]);
        }
        CURRENT.clear();
        CURRENT.putAll(parsed);
    }

    /** The outcome the next `operation` has. */
    public static String of(String operation) {
        return CURRENT.getOrDefault(operation, OK);
    }
}
