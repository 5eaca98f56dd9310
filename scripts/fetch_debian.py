#!/usr/bin/python3
"""Fetches one file of the Debian archive's pool, pinned by its SHA-256: the
machine's own Debian mirrors first, then deb.debian.org. For a source
package's .dsc, the files it names come too, each checked against the hash
the .dsc gives. Nothing is written out before every hash matches; so the same
files are used whichever Debian release, and whichever mirror, the machine
has.
usage: fetch_debian.py POOL_FOLDER FILE SHA256 OUT_DIR
  e.g. fetch_debian.py pool/main/q/qt6-base qt6-base_6.4.2+dfsg-10.dsc 1b4b… out/"""
import glob
import hashlib
import pathlib
import re
import sys
import urllib.request

FALLBACK = "http://deb.debian.org/debian"


def mirrors():
    """The Debian archive mirrors in the machine's apt sources, then the
    fallback; security and other archives are left out (they have no such
    pool entry, and would only slow the search)."""
    found = []
    texts = []
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*")):
        try:
            texts.append(pathlib.Path(path).read_text(encoding="utf-8", errors="replace"))
        except OSError:
            continue
    for text in texts:
        for line in text.splitlines():
            line = line.split("#", 1)[0].strip()
            one_line = re.match(r"deb(-src)?\s+(\[[^\]]*\]\s+)?(\S+)", line)
            if one_line:
                found.append(one_line.group(3))
            elif line.lower().startswith("uris:"):
                found.extend(line.split(":", 1)[1].split())
    uris = []
    for uri in found + [FALLBACK]:
        uri = uri.rstrip("/")
        if uri.startswith(("http://", "https://")) and uri.endswith("/debian") and uri not in uris:
            uris.append(uri)
    return uris


def download(url):
    with urllib.request.urlopen(url, timeout=60) as response:
        return response.read()


def fetch(name, sha256, pool):
    errors = []
    for mirror in mirrors():
        url = f"{mirror}/{pool}/{name}"
        try:
            data = download(url)
        except OSError as error:
            errors.append(f"{url}: {error}")
            continue
        got = hashlib.sha256(data).hexdigest()
        if got == sha256:
            print(f"fetch_debian: {url}", file=sys.stderr)
            return data
        errors.append(f"{url}: SHA-256 {got}, not {sha256}")
    sys.exit(f"fetch_debian: could not fetch {name}:\n  " + "\n  ".join(errors))


def main():
    pool, name, sha256, out = sys.argv[1].strip("/"), sys.argv[2], sys.argv[3].lower(), \
        pathlib.Path(sys.argv[4])
    files = {name: fetch(name, sha256, pool)}
    if name.endswith(".dsc"):
        text = files[name].decode("utf-8", errors="replace")
        block = re.search(r"^Checksums-Sha256:\n((?: .*\n)+)", text, re.M)
        if not block:
            sys.exit(f"fetch_debian: {name} lists no SHA-256 checksums")
        for line in block.group(1).splitlines():
            file_sha256, _size, file_name = line.split()
            files[file_name] = fetch(file_name, file_sha256, pool)
    out.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (out / name).write_bytes(data)


main()
