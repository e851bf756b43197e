package com.brightquill.host.sim;

import com.brightquill.host.HostLog;
import com.brightquill.host.HostSettings;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * What a store's billing back end does once a payment completed: credits the
 * player's wallet on the game server, here through the reference server's
 * admin tool on the server's database. The tool runs as a process of its own
 * with an argument list (no shell), so no order text can become a command.
 */
public final class WalletCredit {
    private static final String TAG = "WalletCredit";
    private static final long LIMIT_SECONDS = 30;

    private WalletCredit() {
    }

    /** True once the tool reported the wallet credited. */
    public static boolean credit(int playerId, int amount) {
        String admin = HostSettings.paymentAdmin();
        String database = HostSettings.paymentDatabase();
        if (admin.isEmpty() || database.isEmpty() || !Files.isRegularFile(Path.of(admin))) {
            HostLog.error(TAG, "no admin tool or database configured (kob.payment.admin, kob.payment.database)");
            return false;
        }
        List<String> command = List.of(HostSettings.paymentPython(), admin, "--db", database, "credit",
                Integer.toString(playerId), Integer.toString(amount));
        Process process = null;
        try {
            process = new ProcessBuilder(command).redirectErrorStream(true)
                    .redirectOutput(ProcessBuilder.Redirect.DISCARD).start();
            if (!process.waitFor(LIMIT_SECONDS, TimeUnit.SECONDS)) {
                HostLog.error(TAG, "the admin tool did not finish in " + LIMIT_SECONDS + " s");
                process.destroyForcibly();
                return false;
            }
            int exit = process.exitValue();
            if (exit != 0) {
                HostLog.error(TAG, "the admin tool refused the credit (exit " + exit + ")");
            }
            return exit == 0;
        } catch (IOException e) {
            HostLog.error(TAG, "cannot run the admin tool: " + e.getMessage());
            return false;
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            process.destroyForcibly();
            return false;
        }
    }
}
