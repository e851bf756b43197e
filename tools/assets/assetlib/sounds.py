"""Sound effects and music made with sox: short effects that tell apart at
once, and music of a few seconds that loops without a click."""
import shutil
import subprocess


def note_chain(notes, length, voice="pluck", bass=None, gain=-3):
    """sox effect chains for a melody: one chain per note, joined end to end.
    `bass` gives a second note under each melody note (same count)."""
    chains = []
    for k, note in enumerate(notes):
        if note == "-":
            chains.append(["synth", "%.3f" % length, "sine", "C4", "vol", "0"])
            continue
        chain = ["synth", "%.3f" % length, voice, note]
        if bass:
            chain += [voice, bass[k], "remix", "1,2", "1,2"]
        chain += ["fade", "0", "%.3f" % length, "%.3f" % (length * 0.4), "gain", str(gain)]
        chains.append(chain)
    args = []
    for k, chain in enumerate(chains):
        if k:
            args.append(":")
        args += chain
    return args


# name -> sox effect arguments after "-n -r 44100 -c 2 <file>"
SOUNDS = {
    # board tap: a short high wooden knock
    "gameClick.ogg": ["synth", "0.07", "pluck", "A6", "fade", "0", "0.07", "0.04", "gain", "-4"],
    # menu button: a softer, lower square tick
    "click.ogg": ["synth", "0.06", "square", "E5", "fade", "0", "0.06", "0.05", "gain", "-12"],
    # a merge: a quick rising sweep
    "levelUp.ogg": ["synth", "0.35", "sine", "500-1400", "fade", "0", "0.35", "0.1", "gain", "-4"],
    # level passed: a bright rising arpeggio
    "pass.ogg": note_chain(["C5", "E5", "G5", "C6", "E6"], 0.18, bass=["C3", "C3", "G3", "C4", "C4"]),
    # level failed: a slow falling line
    "fail.ogg": note_chain(["G4", "E4", "C4", "G3"], 0.28, voice="triangle", bass=["C3", "C3", "A2", "G2"], gain=-6),
    # logo: a short chime, shorter than the 4 s logo film
    "logo.ogg": note_chain(["E5", "G5", "A5", "C6", "-", "A5", "C6"], 0.3,
                           bass=["A3", "C4", "E4", "A3", "-", "E4", "A3"]),
    # title music: pentatonic, eight beats, loops back to its first note
    "begin.ogg": note_chain(["C5", "D5", "E5", "G5", "A5", "G5", "E5", "D5"], 0.4,
                            bass=["C3", "G3", "A3", "E3", "F3", "C3", "G3", "G2"]),
    # level music: sixteen beats in the same scale, calmer
    "bgm.ogg": note_chain(["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5",
                           "E5", "G5", "C6", "A5", "G5", "E5", "D5", "C5"], 0.45,
                          bass=["C3", "C3", "F3", "F3", "C3", "G2", "A2", "G2",
                                "C3", "C3", "A2", "A2", "F3", "F3", "G2", "G2"], gain=-6),
}


def sox_missing():
    """Why sox cannot make the sounds here, or None when it can."""
    if shutil.which("sox") is None:
        return "sox is not installed (Debian packages sox and libsox-fmt-all)"
    formats = subprocess.run(["sox", "-h"], capture_output=True, text=True).stdout
    if "vorbis" not in formats and "ogg" not in formats:
        return "sox cannot write Ogg Vorbis (Debian package libsox-fmt-all)"
    return None


def make(name, folder):
    """Writes one sound. `-R` makes sox repeatable (no random dither or stream
    serial), so the same sources give the same bytes."""
    command = ["sox", "-R", "-n", "-r", "44100", "-c", "2", "-C", "1", str(folder / name)] + SOUNDS[name]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("sox failed for %s: %s" % (name, result.stderr.strip()))
