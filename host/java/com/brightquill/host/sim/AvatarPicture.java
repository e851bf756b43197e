package com.brightquill.host.sim;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import javax.imageio.ImageIO;

/** A platform user's avatar as the simulation draws it: a coloured disc with the name's initial. */
public final class AvatarPicture {
    public static final int SIZE = 96;

    static {
        // The desktop host draws off screen; no display is needed for a picture.
        if (System.getProperty("java.awt.headless") == null) {
            System.setProperty("java.awt.headless", "true");
        }
    }

    private AvatarPicture() {
    }

    /**
     * Writes the avatar of `address` as a PNG at `path`, through a file beside
     * it that is renamed over it: a reader never sees half a picture.
     */
    public static void write(String address, Path path) throws IOException {
        BufferedImage image = draw(address);
        Path parent = path.toAbsolutePath().getParent();
        if (parent == null || !Files.isDirectory(parent)) {
            throw new IOException("no folder for " + path);
        }
        Path partial = Files.createTempFile(parent, ".avatar", ".part");
        try {
            if (!ImageIO.write(image, "png", partial.toFile())) {
                throw new IOException("no PNG writer");
            }
            Files.move(partial, path, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(partial);
        }
    }

    static BufferedImage draw(String address) {
        String name = SimulatedUsers.nameOfFace(address);
        String initial = name.isEmpty() ? "?" : name.substring(0, name.offsetByCodePoints(0, 1));
        int hash = java.util.Arrays.hashCode(address.getBytes(StandardCharsets.UTF_8));
        Color disc = Color.getHSBColor((hash & 0xffff) / 65536.0f, 0.55f, 0.85f);

        BufferedImage image = new BufferedImage(SIZE, SIZE, BufferedImage.TYPE_INT_ARGB);
        Graphics2D g = image.createGraphics();
        try {
            g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
            g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
            g.setColor(disc);
            g.fillOval(2, 2, SIZE - 4, SIZE - 4);
            g.setColor(disc.darker());
            g.setStroke(new BasicStroke(3f));
            g.drawOval(2, 2, SIZE - 4, SIZE - 4);
            drawInitial(g, initial);
        } finally {
            g.dispose();
        }
        return image;
    }

    /** The initial in white; a machine without fonts gets the plain disc. */
    private static void drawInitial(Graphics2D g, String initial) {
        try {
            g.setColor(Color.WHITE);
            g.setFont(new Font(Font.SANS_SERIF, Font.BOLD, SIZE / 2));
            FontMetrics metrics = g.getFontMetrics();
            int x = (SIZE - metrics.stringWidth(initial)) / 2;
            int y = (SIZE - metrics.getHeight()) / 2 + metrics.getAscent();
            g.drawString(initial, x, y);
        } catch (RuntimeException | Error e) {
            com.brightquill.host.HostLog.error("AvatarPicture", "no initial drawn: " + e);
        }
    }
}
