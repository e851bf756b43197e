package com.brightquill.host.sim;

/** One user of a simulated platform: what the platform reports as a person. */
public final class SimulatedUser {
    public final String uid;
    public final String name;
    public final String face;

    public SimulatedUser(String uid, String name, String face) {
        this.uid = uid;
        this.name = name;
        this.face = face;
    }

    /** The person as the native library reads it: {"uid", "name", "face"}. */
    public String toJson() {
        return "{\"uid\":" + JsonText.quote(uid) + ",\"name\":" + JsonText.quote(name) + ",\"face\":"
                + JsonText.quote(face) + "}";
    }
}
