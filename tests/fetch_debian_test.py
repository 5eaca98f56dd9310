#!/usr/bin/python3
"""Which Debian mirrors the kit's source fetcher tries, from apt sources files
as Debian 12 and 13 and their derivatives write them: one-line and deb822,
comments, options, stanzas turned off.
usage: fetch_debian_test.py FETCH_DEBIAN_PY"""
import importlib.util
import sys
import unittest

spec = importlib.util.spec_from_file_location("fetch_debian", sys.argv.pop(1))
fetch_debian = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fetch_debian)  # importing runs nothing

FALLBACKS = ["http://deb.debian.org/debian", "http://archive.debian.org/debian"]

# name: (the files' texts, the mirrors tried before the fallbacks)
CASES = {
    "one_line": (["deb http://ftp.cn.debian.org/debian bookworm main\n"],
                 ["http://ftp.cn.debian.org/debian"]),
    "one_line_options": (["deb [arch=amd64 signed-by=/usr/share/keyrings/k.gpg] "
                          "https://mirrors.example.cn/debian/ bookworm main contrib\n"],
                         ["https://mirrors.example.cn/debian"]),
    "one_line_source": (["deb-src http://mirror.example/debian bookworm main\n"],
                        ["http://mirror.example/debian"]),
    "one_line_commented_out": (["# deb http://old.example/debian bookworm main\n"], []),
    "one_line_trailing_comment": (["deb http://a.example/debian bookworm main # the fast one\n"],
                                  ["http://a.example/debian"]),
    "security_and_others_left_out": ([
        "deb http://security.debian.org/debian-security bookworm-security main\n"
        "deb https://deb.nodesource.com/node_20.x nodistro main\n"], []),
    "deb822": (["Types: deb\nURIs: http://mirror.example/debian\nSuites: bookworm\n"
                "Components: main\n"], ["http://mirror.example/debian"]),
    "deb822_comment_inside_a_stanza": ([
        "Types: deb\n# http://snapshot.debian.org/archive/debian/20250520T000000Z\n"
        "URIs: http://a.example/debian\nSuites: bookworm bookworm-updates\nComponents: main\n\n"
        "Types: deb\nURIs: http://b.example/debian-security\nSuites: bookworm-security\n"],
        ["http://a.example/debian"]),
    "deb822_turned_off": ([
        "Types: deb\nURIs: http://on.example/debian\nSuites: trixie\n\n"
        "Enabled: no\nTypes: deb deb-src\nURIs: http://off.example/debian\nSuites: trixie\n\n"
        "types: deb\nenabled: No\nuris: http://off2.example/debian\n"],
        ["http://on.example/debian"]),
    "deb822_enabled_yes": (["Enabled: yes\nTypes: deb-src\nURIs: http://src.example/debian\n"],
                           ["http://src.example/debian"]),
    "deb822_several_uris_over_lines": ([
        "Types: deb\nURIs: http://one.example/debian\n http://two.example/debian/\n"
        "Suites: trixie\n"], ["http://one.example/debian", "http://two.example/debian"]),
    "deb822_other_type": (["Types: rpm\nURIs: http://not.example/debian\n"], []),
    "files_together_in_order_without_repeats": ([
        "deb http://first.example/debian bookworm main\n",
        "Types: deb\nURIs: http://second.example/debian http://first.example/debian\n",
        "deb http://deb.debian.org/debian bookworm main\n"],
        ["http://first.example/debian", "http://second.example/debian"]),
    "nothing": ([], []),
}


class Mirrors(unittest.TestCase):
    def test_sources(self):
        for name, (texts, expected) in CASES.items():
            with self.subTest(name):
                self.assertEqual(fetch_debian.archive_roots(texts), expected + FALLBACKS)


if __name__ == "__main__":
    unittest.main(verbosity=2)
