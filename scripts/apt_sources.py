#!/usr/bin/python3
"""Writes the machine's apt sources for one Debian release as deb-src
entries, so that a source package can be fetched from the same mirrors with
a private apt set-up. Reads deb822 (.sources) and one-line (.list) files.
usage: apt_sources.py CODENAME OUT_FILE"""
import glob
import re
import sys

codename, out = sys.argv[1], sys.argv[2]
stanzas = []
# deb822 files
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    text = open(path, encoding="utf-8").read()
    for block in re.split(r"\n\s*\n", text):
        fields, key = {}, None
        for line in block.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0].isspace() and key:
                fields[key] += " " + line.strip()
                continue
            key, _, value = line.partition(":")
            key = key.strip().lower()
            fields[key] = value.strip()
        if "deb" not in fields.get("types", "").split():
            continue
        if fields.get("enabled", "yes").lower() == "no":
            continue
        suites = [s for s in fields.get("suites", "").split()
                  if s == codename or s.startswith(codename + "-")]
        if not suites:
            continue
        stanzas.append((fields.get("uris", ""), suites, fields.get("components", ""),
                        fields.get("signed-by", "")))
# one-line files
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r"\s*deb\s+(\[([^\]]*)\]\s+)?(\S+)\s+(\S+)\s+(.*)", line)
        if not m:
            continue
        suite = m.group(4)
        if not (suite == codename or suite.startswith(codename + "-")):
            continue
        opts = dict(o.split("=", 1) for o in (m.group(2) or "").split() if "=" in o)
        stanzas.append((m.group(3), [suite], m.group(5).strip(), opts.get("signed-by", "")))
if not stanzas:
    sys.exit("no apt source for " + codename + " found on this machine")
with open(out, "w", encoding="utf-8") as f:
    for uris, suites, components, signed in stanzas:
        f.write("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n"
                % (uris, " ".join(suites), components))
        if signed:
            f.write("Signed-By: %s\n" % signed)
        f.write("\n")
