package com.brightquill.host;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.GeneralSecurityException;
import java.security.SecureRandom;
import java.util.Arrays;
import java.util.Base64;
import java.util.EnumSet;
import java.util.Set;
import javax.crypto.Cipher;
import javax.crypto.spec.GCMParameterSpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * Protects short secrets (the saved sign-in password) with AES-256-GCM under
 * a key kept in a file beside the preference file that only the user can read.
 * The key is created on first use and never leaves this class.
 *
 * Protected form: "enc1:" + base64(12-byte nonce + ciphertext + 16-byte tag).
 */
public final class CredentialStore {
    static final String KEY_FILE_NAME = "credential.key";
    private static final String PREFIX = "enc1:";
    private static final int KEY_BYTES = 32;
    private static final int NONCE_BYTES = 12;
    private static final int TAG_BITS = 128;
    private static final Set<PosixFilePermission> OWNER_ONLY = EnumSet.of(
            PosixFilePermission.OWNER_READ, PosixFilePermission.OWNER_WRITE);

    private static final SecureRandom RANDOM = new SecureRandom();

    private CredentialStore() {
    }

    public static String protect(String plain) throws GeneralSecurityException, IOException {
        byte[] nonce = new byte[NONCE_BYTES];
        RANDOM.nextBytes(nonce);
        Cipher cipher = Cipher.getInstance("AES/GCM/NoPadding");
        cipher.init(Cipher.ENCRYPT_MODE, key(), new GCMParameterSpec(TAG_BITS, nonce));
        byte[] sealed = cipher.doFinal(plain.getBytes(StandardCharsets.UTF_8));
        byte[] whole = new byte[NONCE_BYTES + sealed.length];
        System.arraycopy(nonce, 0, whole, 0, NONCE_BYTES);
        System.arraycopy(sealed, 0, whole, NONCE_BYTES, sealed.length);
        return PREFIX + Base64.getEncoder().encodeToString(whole);
    }

    /**
     * The secret inside a protected text; null when the text is not in the
     * protected form. A protected text that was altered throws (the tag check fails).
     */
    public static String reveal(String stored) throws GeneralSecurityException, IOException {
        if (!stored.startsWith(PREFIX)) {
            return null;
        }
        byte[] whole;
        try {
            whole = Base64.getDecoder().decode(stored.substring(PREFIX.length()));
        } catch (IllegalArgumentException e) {
            throw new GeneralSecurityException("protected text is not base64");
        }
        if (whole.length < NONCE_BYTES + TAG_BITS / 8) {
            throw new GeneralSecurityException("protected text is too short");
        }
        Cipher cipher = Cipher.getInstance("AES/GCM/NoPadding");
        cipher.init(Cipher.DECRYPT_MODE, key(), new GCMParameterSpec(TAG_BITS, whole, 0, NONCE_BYTES));
        byte[] plain = cipher.doFinal(whole, NONCE_BYTES, whole.length - NONCE_BYTES);
        return new String(plain, StandardCharsets.UTF_8);
    }

    /** The key of the current preference folder, created there on first use. */
    private static synchronized SecretKeySpec key() throws IOException {
        Path file = PreferenceFile.current().folder().resolve(KEY_FILE_NAME);
        if (!Files.exists(file)) {
            create(file);
        }
        byte[] bytes = Files.readAllBytes(file);
        try {
            if (bytes.length != KEY_BYTES) {
                throw new IOException("credential key file has a wrong size");
            }
            return new SecretKeySpec(bytes, "AES");
        } finally {
            Arrays.fill(bytes, (byte) 0);
        }
    }

    /** Writes a fresh key under a temporary name, born owner-only, then links it into place. */
    private static void create(Path file) throws IOException {
        byte[] bytes = new byte[KEY_BYTES];
        RANDOM.nextBytes(bytes);
        Path temp = file.resolveSibling(KEY_FILE_NAME + ".tmp");
        Files.deleteIfExists(temp);
        try (FileChannel channel = FileChannel.open(temp,
                EnumSet.of(StandardOpenOption.CREATE_NEW, StandardOpenOption.WRITE),
                PosixFilePermissions.asFileAttribute(OWNER_ONLY))) {
            ByteBuffer buffer = ByteBuffer.wrap(bytes);
            while (buffer.hasRemaining()) {
                channel.write(buffer);
            }
            channel.force(true);
        } finally {
            Arrays.fill(bytes, (byte) 0);
        }
        // A hard link never replaces a key another process made first.
        try {
            Files.createLink(file, temp);
        } catch (FileAlreadyExistsException e) {
            // Someone else's key won; use it.
        } finally {
            Files.deleteIfExists(temp);
        }
    }
}
