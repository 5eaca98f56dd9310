#!/usr/bin/python3
"""Fetches one file of the Debian archive's pool, pinned by its SHA-256. For
a source package's .dsc, the files it names come too, each checked against
the hash the .dsc gives. Nothing is written out before every hash matches, so
the same files are used whichever Debian release, and whichever source, the
machine has.

Where each file is looked for, in order:
  1. STORE, when given: the files fetched before, kept by their SHA-256, so
     that a rebuild needs no network and survives the file leaving the pool;
  2. the machine's own Debian mirrors, then deb.debian.org, then
     archive.debian.org (where a release's pool goes once it is retired);
  3. each --root given, such as a snapshot.debian.org date at which the file
     was in the archive: a point release or a security update drops the old
     file from the live pool, never from there.
MORVATH_DEBIAN_MIRRORS (roots separated by blanks), when set, stands for 2.
Whatever is fetched goes into STORE.

usage: fetch_debian.py [--store STORE] [--root URL]... POOL_FOLDER FILE SHA256 OUT_DIR
  e.g. fetch_debian.py --store ~/.cache/morvath/sources pool/main/q/qt6-base \\
           qt6-base_6.4.2+dfsg-10.dsc 1b4b… out/"""
import argparse
import glob
import hashlib
import os
import pathlib
import re
import sys
import urllib.request

FALLBACKS = ["http://deb.debian.org/debian", "http://archive.debian.org/debian"]


def apt_roots(text):
    """The archive roots that one apt sources file names: the URI of each
    one-line "deb" or "deb-src" entry, and the URIs of each deb822 stanza of
    those types that is not "Enabled: no"."""
    roots = []
    stanza = {}
    field = None

    def stanza_ends():
        types = stanza.get("types", "").split()
        if stanza.get("enabled", "yes").strip().lower() != "no" and {"deb", "deb-src"} & set(types):
            roots.extend(stanza.get("uris", "").split())

    for line in text.splitlines() + [""]:
        if line.lstrip().startswith("#"):
            continue  # a comment, inside a stanza too: it does not end one
        if not line.strip():
            if stanza:
                stanza_ends()
            stanza, field = {}, None
            continue
        one_line = re.match(r"\s*deb(-src)?\s+(\[[^\]]*\]\s+)?(\S+)", line)
        if one_line and not stanza:
            roots.append(one_line.group(3))
        elif line[0].isspace() and field:
            stanza[field] += " " + line.split("#", 1)[0].strip()
        elif ":" in line:
            field, value = line.split(":", 1)
            field = field.strip().lower()
            stanza[field] = value.split("#", 1)[0].strip()
    return roots


def archive_roots(texts):
    """The Debian archive mirrors that apt sources files name, then the
    fallbacks; security and other archives are left out (they have no such
    pool entry, and would only slow the search)."""
    uris = []
    for uri in [root for text in texts for root in apt_roots(text)] + FALLBACKS:
        uri = uri.rstrip("/")
        if uri.startswith(("http://", "https://")) and uri.endswith("/debian") and uri not in uris:
            uris.append(uri)
    return uris


def mirrors():
    """The mirrors to try: MORVATH_DEBIAN_MIRRORS when set, else those of the
    machine's apt sources and the fallbacks."""
    if "MORVATH_DEBIAN_MIRRORS" in os.environ:
        return os.environ["MORVATH_DEBIAN_MIRRORS"].split()
    texts = []
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*")):
        if not path.endswith((".list", ".sources")):
            continue  # apt reads no other files there (*.disabled, backups)
        try:
            texts.append(pathlib.Path(path).read_text(encoding="utf-8", errors="replace"))
        except OSError:
            continue
    return archive_roots(texts)


def download(url):
    with urllib.request.urlopen(url, timeout=60) as response:
        return response.read()


def fetch(name, sha256, pool, roots, store):
    errors = []
    if store:
        kept = store / sha256
        if kept.is_file():
            data = kept.read_bytes()
            if hashlib.sha256(data).hexdigest() == sha256:
                print(f"fetch_debian: {name} from {kept}", file=sys.stderr)
                return data
            errors.append(f"{kept}: changed since it was kept")
    for root in roots:
        url = f"{root.rstrip('/')}/{pool}/{name}"
        try:
            data = download(url)
        except (OSError, ValueError) as error:
            errors.append(f"{url}: {error}")
            continue
        got = hashlib.sha256(data).hexdigest()
        if got == sha256:
            print(f"fetch_debian: {url}", file=sys.stderr)
            if store:
                store.mkdir(parents=True, exist_ok=True)
                partial = store / f".{sha256}.part"
                partial.write_bytes(data)
                partial.replace(store / sha256)
            return data
        errors.append(f"{url}: SHA-256 {got}, not {sha256}")
    sys.exit(f"fetch_debian: could not fetch {name}:\n  " + "\n  ".join(errors))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--store", type=pathlib.Path)
    parser.add_argument("--root", action="append", default=[])
    parser.add_argument("pool")
    parser.add_argument("name")
    parser.add_argument("sha256")
    parser.add_argument("out", type=pathlib.Path)
    args = parser.parse_args()
    pool, sha256 = args.pool.strip("/"), args.sha256.lower()
    roots = mirrors() + args.root
    files = {args.name: fetch(args.name, sha256, pool, roots, args.store)}
    if args.name.endswith(".dsc"):
        text = files[args.name].decode("utf-8", errors="replace")
        block = re.search(r"^Checksums-Sha256:\n((?: .*\n)+)", text, re.M)
        if not block:
            sys.exit(f"fetch_debian: {args.name} lists no SHA-256 checksums")
        for line in block.group(1).splitlines():
            file_sha256, _size, file_name = line.split()
            files[file_name] = fetch(file_name, file_sha256.lower(), pool, roots, args.store)
    args.out.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (args.out / name).write_bytes(data)


if __name__ == "__main__":
    main()
