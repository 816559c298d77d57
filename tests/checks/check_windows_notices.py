"""The third-party notices of a Windows package, and the archive of Qt's
sources beside it, against the Qt they describe.

    check_windows_notices.py FOLDER QT_PREFIX [SOURCES.tar]

FOLDER is an unpacked ZIP or an install folder. It must hold
THIRD-PARTY-NOTICES.txt, LGPL-3.txt and GPL-3.txt with Windows line ends;
the notices must name the Debian source version of qt6-base that QT_PREFIX
was built from and no other, and carry a notice for every library Qt
bundled into QT_PREFIX (lib/libQt6Bundled*.a) and for each piece that is
compiled in without a library of its own. SOURCES.tar must hold exactly the
source files the Qt build unpacked (QT_PREFIX/source/SHA256SUMS), by
checksum, with their SHA256SUMS.
"""

import glob
import hashlib
import os
import re
import sys
import tarfile

# Compiled into Qt's own libraries without a library of their own, or into
# every program by MinGW-w64: each must have a notice, found by its heading
# (Qt's attribution files) or by a phrase of its notice.
PIECES = {
    "double-conversion": "Efficient Binary-Decimal and Decimal-Binary Conversion Routines",
    "PCRE2": "PCRE2 LICENCE",
    "PCRE2's JIT (sljit)": "Stack-less Just-In-Time Compiler",
    "HarfBuzz": "HarfBuzz-NG",
    "TinyCBOR": "TinyCBOR",
    "the easing equations": "Easing Equations by Robert Penner",
    "RFC 6234 (SHA-384, SHA-512)": "Secure Hash Algorithms SHA-384 and SHA-512",
    "qimagescale (Imlib2)": "Smooth Scaling Algorithm",
    "qregion (X Consortium)": "X Server helper",
    "qgrayraster (FreeType)": "Anti-aliasing rasterizer from FreeType 2",
    "the FreeType Team's credit": "based in part on the work of the FreeType Team",
    "Unicode's data in Qt's tables": "Unicode Character Database",
    "MinGW-w64's runtime (ZPL-2.1)": "License: ZPL-2.1",
    "gdtoa": "mingw-w64-crt/gdtoa/*",
    "winpthreads": "mingw-w64-libraries/winpthreads/*",
    "GCC's runtime library exception": "GCC RUNTIME LIBRARY EXCEPTION",
}

# The heading of the notice of a bundled library, where it differs from
# the library's name.
BUNDLED_HEADINGS = {"Harfbuzz": "HarfBuzz", "Libpng": "LibPNG", "Pcre2": "PCRE2", "ZLIB": "Data Compression Library (zlib)",
                    "Freetype": "FreeType", "Libjpeg": "libjpeg"}

failures = []


def check(name, condition, detail=""):
    print(("ok: " if condition else "FAILED: ") + name + (f" ({detail})" if detail and not condition else ""))
    if not condition:
        failures.append(name)


def dsc_version(prefix):
    dsc = glob.glob(os.path.join(prefix, "source", "qt6-base_*.dsc"))
    if len(dsc) != 1:
        sys.exit(f"{prefix}/source: no single qt6-base .dsc")
    with open(dsc[0], encoding="utf-8") as text:
        return re.search(r"^Version: (\S+)$", text.read(), re.M).group(1)


def headings(notices):
    """The notices' headings: lines underlined with dashes."""
    lines = notices.split("\r\n")
    return [line for line, under in zip(lines, lines[1:]) if under and set(under) == {"-"}]


def check_notices(folder, prefix):
    texts = {}
    for name in ("THIRD-PARTY-NOTICES.txt", "LGPL-3.txt", "GPL-3.txt"):
        path = os.path.join(folder, name)
        data = open(path, "rb").read() if os.path.isfile(path) else b""
        check(f"{name} is there", len(data) > 0)
        check(f"{name} has Windows line ends only", data.count(b"\n") > 0 and data.count(b"\n") == data.count(b"\r\n"))
        texts[name] = data.decode("utf-8", "replace")
    notices = texts["THIRD-PARTY-NOTICES.txt"]
    check("LGPL-3.txt is the LGPL version 3", "GNU LESSER GENERAL PUBLIC LICENSE" in texts["LGPL-3.txt"]
          and "Version 3" in texts["LGPL-3.txt"])
    check("GPL-3.txt is the GPL version 3", "GNU GENERAL PUBLIC LICENSE" in texts["GPL-3.txt"]
          and "Version 3" in texts["GPL-3.txt"])

    version = dsc_version(prefix)
    named = set(re.findall(r"qt6-base,? version ([^\s(,]+)", notices))
    named |= set(re.findall(r"copyright file for qt6-base ([^\s,]+)", notices))
    check(f"the notices name the Qt source that was built, qt6-base {version}", named == {version}, str(named))
    check("... and how to build the program against a modified Qt", "TRAVENNIC_QT_PREFIX" in notices)

    titles = [t.lower() for t in headings(notices)]
    for library in sorted(glob.glob(os.path.join(prefix, "lib", "libQt6Bundled*.a"))):
        name = os.path.basename(library)[len("libQt6Bundled"):-len(".a")]
        wanted = BUNDLED_HEADINGS.get(name, name).lower()
        check(f"a notice for the bundled {name}", any(t.startswith(wanted) for t in titles))
    for piece, phrase in PIECES.items():
        check(f"a notice for {piece}", phrase in notices)


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def check_sources(archive, prefix):
    with open(os.path.join(prefix, "source", "SHA256SUMS"), encoding="utf-8") as sums:
        built = dict(reversed(line.split()) for line in sums if line.strip())
    try:
        with tarfile.open(archive) as tar:
            members = {m.name: tar.extractfile(m).read() for m in tar if m.isfile()}
    except tarfile.TarError as error:
        check("the archive of sources is a tar archive", False, str(error).splitlines()[0])
        return
    check("the archive of sources has SHA256SUMS", "SHA256SUMS" in members)
    listed = dict(reversed(line.split()) for line in members.get("SHA256SUMS", b"").decode().splitlines() if line)
    sources = {name: data for name, data in members.items() if name != "SHA256SUMS"}
    check("it holds exactly the files the Qt build unpacked", set(sources) == set(built),
          f"{sorted(sources)} against {sorted(built)}")
    check("... by checksum", all(sha256(data) == built.get(name) for name, data in sources.items()))
    check("its SHA256SUMS lists them as they are",
          listed == {name: sha256(data) for name, data in sources.items()})
    dsc = [name for name in sources if name.endswith(".dsc")]
    if len(dsc) == 1:
        text = sources[dsc[0]].decode()
        lines = text.split("Checksums-Sha256:", 1)[1].splitlines()[1:] if "Checksums-Sha256:" in text else []
        block = [line.split() for line in lines[: next((i for i, l in enumerate(lines) if not l.startswith(" ")), None)]]
        parts = {fields[2]: fields[0] for fields in block if len(fields) == 3}
        check("the .dsc names each tarball with its checksum",
              parts and all(sha256(sources.get(name, b"")) == digest for name, digest in parts.items()), str(parts))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    check_notices(sys.argv[1], sys.argv[2])
    if len(sys.argv) == 4:
        check_sources(sys.argv[3], sys.argv[2])
    print(f"{len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
