#!/usr/bin/env python3
"""Checks that every external command the tests run comes with the set-up.

The tests call programs through shell command lines and process lists
(openssl, xmllint, ip, curl, ...). A fresh Debian 12 machine has only its
essential packages plus what tools/setup.sh installs, so each such program
must belong to one of those, or the tests fail there for a reason that is
not theirs.

Method: every string literal (C++ literals joined by '+' count as one text,
with 'X' for each expression between them), every Python string or list of
strings, and every line of a shell test is read as shell text; the word at
each command position is a candidate (wrappers such as `ip netns exec NS`,
`sh -c`, `setpriv ... --` and `env` are looked through). A candidate that is
a program on this machine is traced to its package with dpkg; the package
must be Essential or in NORVANE_PACKAGES. A candidate in an explicit command
context (RunCommand, Exec, HaveCommand, RunPumping, popen, system,
subprocess, shutil.which) that is no program here is reported as missing.

Exit status: 0 when everything is covered, 1 with a list otherwise, 77 when
dpkg is not there to ask.
"""
import os
import re
import shlex
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Test sources, and the simulator that the tests start.
SCAN = ["tests", os.path.join("tools", "apsim")]

# Words of the shell language after which a command follows, and builtins
# (their arguments are no commands); never programs to install.
SHELL_KEYWORDS = set("if then else elif fi while until do done case esac time ! { } [[ ]]".split())
SHELL_BUILTINS = set("""
. : [ alias bg break cd continue echo eval exit export false fg getopts hash jobs
kill local printf pwd read readonly return set shift source test times trap true
type ulimit umask unalias unset wait
""".split())

# Wrappers whose own options are followed by the command they run.
WRAPPER_OPTIONS_WITH_VALUE = {
    "setpriv": {"--reuid", "--regid", "--groups", "--inh-caps", "--ambient-caps",
                "--bounding-set", "--securebits", "--selinux-label", "--apparmor-profile"},
    "env": {"-u", "--unset", "-C", "--chdir"},
    "timeout": {"-s", "--signal", "-k", "--kill-after"},
}

CONTEXT_CALL = re.compile(r"\b(RunCommand|Exec|HaveCommand|RunPumping|popen|system)\s*\(")
# What makes a text outside those calls read as a command line rather than
# prose: an option, a quote, a redirection or an operator.
SHELL_MARKER = re.compile(r"(^|\s)-{1,2}\w|['|;<>]|&&|\$\(")


def packages_of_setup():
    text = open(os.path.join(ROOT, "tools", "setup.sh"), encoding="utf-8").read()
    m = re.search(r'NORVANE_PACKAGES="((?:[^"\\]|\\.)*)"', text, re.S)
    if not m:
        sys.exit("tools/setup.sh: no NORVANE_PACKAGES list")
    return set(m.group(1).replace("\\\n", " ").split())


# ---- reading sources into texts -------------------------------------------------

CPP_LITERAL = re.compile(r'(?:u8|u|U|L)?R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"', re.S)


def cpp_unescape(s):
    out, i = [], 0
    while i < len(s):
        c = s[i]
        if c != "\\" or i + 1 == len(s):
            out.append(c)
            i += 1
            continue
        n = s[i + 1]
        if n in "nrt":
            out.append({"n": "\n", "r": "\r", "t": "\t"}[n])
            i += 2
        elif n == "x":
            m = re.match(r"[0-9a-fA-F]+", s[i + 2:])
            out.append("?")
            i += 2 + (len(m.group(0)) if m else 0)
        elif n in "01234567":
            m = re.match(r"[0-7]{1,3}", s[i + 1:])
            out.append("?")
            i += 1 + len(m.group(0))
        else:
            out.append(n)
            i += 2
    return "".join(out)


def strip_cpp_comments(src):
    # Keeps literals (and line numbers) while blanking // and /* */ comments.
    out, i, n = [], 0, len(src)
    while i < n:
        if src.startswith("//", i):
            j = src.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", src[i:j]))
            i = j
        elif src[i] == '"' or (src[i] == "R" and src.startswith('R"', i)):
            m = CPP_LITERAL.match(src, i)
            if not m:
                out.append(src[i])
                i += 1
                continue
            out.append(m.group(0))
            i = m.end()
        elif src[i] == "'":
            m = re.match(r"'(?:[^'\\\n]|\\.)*'", src[i:])
            j = i + (len(m.group(0)) if m else 1)
            out.append(src[i:j])
            i = j
        else:
            out.append(src[i])
            i += 1
    return "".join(out)


def cpp_texts(src):
    """(line, text, in_context) for each chain of literals joined by '+'."""
    src = strip_cpp_comments(src)
    contexts = []
    # The first argument of each call: the command line or program.
    for m in CONTEXT_CALL.finditer(src):
        depth, j = 1, m.end()
        while j < len(src) and depth:
            if src[j] == '"':
                lit = CPP_LITERAL.match(src, j)
                j = lit.end() if lit else j + 1
                continue
            if src[j] == "," and depth == 1:
                break
            depth += {"(": 1, ")": -1, "{": 1, "}": -1}.get(src[j], 0)
            j += 1
        contexts.append((m.end(), j))
    texts = []
    pos = 0
    while True:
        m = CPP_LITERAL.search(src, pos)
        if not m:
            break
        start = m.start()
        # A chain that starts with an expression ("ip -n " held in a name).
        parts = ["X "] if re.search(r"\+\s*$", src[max(0, start - 40):start]) else []
        if m.group(2) is not None and "\n" in m.group(2):
            pos = m.end()
            continue  # a raw block of code or data, not a command line
        end = m.end()
        cur = m
        while True:
            parts.append(cur.group(2) if cur.group(2) is not None else cpp_unescape(cur.group(3)))
            end = cur.end()
            # Adjacent literals, or "+ expression +" up to the next literal.
            rest = src[end:]
            adj = re.match(r"\s*(?=(?:u8|u|U|L)?R?\")", rest)
            plus = re.match(r"\s*\+\s*", rest)
            if adj:
                nxt = CPP_LITERAL.match(src, end + adj.end())
                if nxt:
                    cur = nxt
                    continue
            if plus:
                # One expression between '+' signs: names, calls, members, indexes.
                expr = re.match(r"[\w:.>\-]*(?:\([^;{}]*?\))?(?:\.\w+\([^;{}]*?\))*\s*", rest[plus.end():])
                after = end + plus.end() + (expr.end() if expr else 0)
                more = re.match(r"\+\s*", src[after:])
                if expr and expr.group(0).strip():
                    parts.append("X")
                    if more:
                        nxt = CPP_LITERAL.match(src, after + more.end())
                        if nxt:
                            cur = nxt
                            continue
                else:
                    nxt = CPP_LITERAL.match(src, end + plus.end())
                    if nxt:
                        cur = nxt
                        continue
            break
        line = src.count("\n", 0, start) + 1
        # Literals of a call nested in the first argument (file names given
        # to a helper) are not the command line.
        in_context = any(a <= start < b and "(" not in src[a:start] for a, b in contexts)
        texts.append((line, "".join(parts), in_context))
        pos = end
    return texts


def python_texts(src):
    """(line, text, in_context): string literals, and lists of them as one command."""
    import ast
    texts = []
    try:
        tree = ast.parse(src)
    except SyntaxError:
        return texts
    context_nodes = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Call):
            f = node.func
            name = f.attr if isinstance(f, ast.Attribute) else getattr(f, "id", "")
            if name in ("run", "Popen", "call", "check_call", "check_output", "which", "system"):
                for a in node.args[:1]:
                    for sub in ast.walk(a):
                        context_nodes.add(id(sub))

    def words(node):
        if isinstance(node, ast.Constant) and isinstance(node.value, str):
            return [shlex.quote(node.value) if node.value else "''"]
        if isinstance(node, ast.List):
            out = []
            for e in node.elts:
                out += words(e) if isinstance(e, (ast.Constant, ast.List)) else ["X"]
            return out
        if isinstance(node, ast.BinOp) and isinstance(node.op, ast.Add):
            return words(node.left) + words(node.right)
        return ["X"]

    docstrings = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Expr) and isinstance(node.value, ast.Constant):
            docstrings.add(id(node.value))
    seen = set()
    for node in ast.walk(tree):
        if id(node) in seen:
            continue
        if isinstance(node, (ast.List, ast.BinOp)) and any(
                isinstance(e, ast.Constant) and isinstance(e.value, str)
                for e in ast.walk(node)):
            if isinstance(node, ast.BinOp) and not isinstance(node.op, ast.Add):
                continue
            for sub in ast.walk(node):
                seen.add(id(sub))
            texts.append((node.lineno, " ".join(words(node)), id(node) in context_nodes))
        elif isinstance(node, ast.Constant) and isinstance(node.value, str):
            if id(node) not in docstrings:
                texts.append((node.lineno, node.value, id(node) in context_nodes))
    return texts


def shell_texts(src):
    """(line, text, True) for each line of a shell script outside here-documents."""
    texts, heredoc, pending, first = [], None, "", 0
    functions = set(re.findall(r"^\s*([A-Za-z_]\w*)\s*\(\)", src, re.M))
    for n, line in enumerate(src.splitlines(), 1):
        if heredoc:
            if line.strip() == heredoc:
                heredoc = None
            continue
        m = re.search(r"<<-?\s*'?(\w+)'?", line)
        if m:
            heredoc = m.group(1)
        if not pending and line.lstrip().startswith("#"):
            continue
        if not pending:
            first = n
        pending += line + "\n"
        try:  # a quoted text may go on over several lines
            shlex.split(re.sub(r"\$\{[^}]*\}", "X", pending))
        except ValueError:
            continue
        texts.append((first, pending, True))
        pending = ""
    return texts, functions


# ---- shell text to commands ----------------------------------------------------

OPERATORS = {";", "&&", "||", "|", "&", "(", ")", ";;", "|&", "{", "}", "!"}
REDIRECT = re.compile(r"^\d*(>>?|<|>&|<&|&>)\d*$")


def tokens_of(text):
    text = re.sub(r"\$\{[^}]*\}", "X", text)
    text = text.replace("$(", " ; ").replace("`", " ; ")
    lex = shlex.shlex(text, posix=True, punctuation_chars=";&|()<>")
    lex.whitespace_split = True
    lex.commenters = ""
    try:
        return list(lex)
    except ValueError:  # an unbalanced quote: a fragment of a longer text
        return text.replace("'", " ").replace('"', " ").split()


def commands_in(text, depth=0):
    found = []
    toks = tokens_of(text)
    i = 0
    at_start = True
    while i < len(toks):
        t = toks[i]
        if t in OPERATORS or t.endswith(";"):
            at_start = True
            i += 1
            continue
        if REDIRECT.match(t):
            i += 2
            continue
        if not at_start:
            i += 1
            continue
        if re.match(r"^[A-Za-z_]\w*=", t) or t in SHELL_KEYWORDS:
            i += 1
            continue
        if t == "for":  # for NAME in WORDS; do
            while i < len(toks) and toks[i] != "do":
                i += 1
            continue
        if t in SHELL_BUILTINS:
            at_start = False
            i += 1
            continue
        if t in ("exec", "command"):
            i += 1
            if i < len(toks) and toks[i] == "-v":
                i += 1
            continue
        word = os.path.basename(t)
        at_start = False
        i += 1
        if not re.match(r"^[A-Za-z][\w.+-]*$", word) or "X" in word and word != word.lower():
            continue
        found.append(word)
        rest = toks[i:]
        if depth > 3:
            continue
        if word in ("sh", "bash") and "-c" in rest[:2]:
            k = rest.index("-c") + 1
            if k < len(rest):
                found += commands_in(rest[k], depth + 1)
                i += k + 1
        elif word == "ip" and rest[:2] == ["netns", "exec"] and len(rest) > 3:
            found += commands_in(" ".join(shlex.quote(r) for r in rest[3:]), depth + 1)
            break
        elif word in WRAPPER_OPTIONS_WITH_VALUE:
            k = 0
            while k < len(rest):
                r = rest[k]
                if r == "--":
                    k += 1
                    break
                if r in WRAPPER_OPTIONS_WITH_VALUE[word]:
                    k += 2
                elif r.startswith("-") or re.match(r"^[A-Za-z_]\w*=", r) or re.match(r"^\d+[smhd]?$", r):
                    k += 1
                else:
                    break
            found += commands_in(" ".join(shlex.quote(r) for r in rest[k:]), depth + 1)
            break
    return found


# ---- programs to packages ------------------------------------------------------

def dpkg_owner(path):
    names = {path, os.path.realpath(path)}
    for p in list(names):
        for a, b in (("/usr/bin/", "/bin/"), ("/usr/sbin/", "/sbin/")):
            if p.startswith(a):
                names.add(b + p[len(a):])
            elif p.startswith(b):
                names.add(a + p[len(b):])
    for p in sorted(names):
        r = subprocess.run(["dpkg", "-S", p], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True)
        if r.returncode == 0 and r.stdout:
            return r.stdout.split(":", 1)[0].split(",")[0].strip()
    return None


def package_of(program, cache={}):
    """The package of the first program of that name on PATH that a package
    holds; "?" when only unpackaged ones exist (ours, or shims); None when
    there is none."""
    if program not in cache:
        dirs = os.environ.get("PATH", "").split(":") + ["/usr/sbin", "/sbin", "/usr/bin", "/bin"]
        found = False
        cache[program] = None
        for d in dirs:
            path = os.path.join(d, program)
            if d and os.path.isfile(path) and os.access(path, os.X_OK):
                found = True
                pkg = dpkg_owner(path)
                if pkg:
                    cache[program] = pkg
                    break
        if found and cache[program] is None:
            cache[program] = "?"
    return cache[program]


def installed_closure(packages):
    """The packages and everything they depend on, as installed here."""
    seen, todo = set(), list(packages)
    while todo:
        p = todo.pop()
        if p in seen:
            continue
        seen.add(p)
        r = subprocess.run(["dpkg-query", "-W", "-f=${Depends}, ${Pre-Depends}", p],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for alt in r.stdout.split(","):
            name = alt.split("|")[0].strip().split(" ")[0].split(":")[0]
            if name:
                todo.append(name)
    return seen


def essential(pkg, cache={}):
    if pkg not in cache:
        r = subprocess.run(["dpkg-query", "-W", "-f=${Essential}", pkg],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        cache[pkg] = r.stdout.strip() == "yes"
    return cache[pkg]


SELF_TEST = [
    ("{ printf '%s' 'X' | xxd -r -p; cat 'X'; } > 'X'", ["xxd", "cat"]),
    ("ip netns exec X sh -c 'ip link set lo up' 2>&1", ["ip", "sh", "ip"]),
    ("setpriv --reuid=65534 --clear-groups -- env PATH=/usr/bin:/bin bash 'X'", ["setpriv", "env", "bash"]),
    ("X route add 255.255.255.255/32 dev X", []),
    ("openssl enc -d -des-cbc -K X -in 'X' -out 'X' 2>&1", ["openssl"]),
    ("out=$(ldd \"$1\") || exit 1", ["ldd"]),
]


def self_test():
    bad = 0
    for text, want in SELF_TEST:
        got = [c for c in commands_in(text) if c not in SHELL_BUILTINS]
        if got != want:
            print("self-test: %r gives %r, not %r" % (text, got, want))
            bad += 1
    return bad


def main():
    if self_test():
        return 1
    if not shutil.which("dpkg") or not shutil.which("dpkg-query"):
        print("SKIP: dpkg is needed to trace programs to their packages")
        return 77
    listed = installed_closure(packages_of_setup())
    uses = {}  # program -> [(file, line, in_context)]
    local_programs = set()
    for base in SCAN:
        for dirpath, _, files in os.walk(os.path.join(ROOT, base)):
            for f in sorted(files):
                path = os.path.join(dirpath, f)
                rel = os.path.relpath(path, ROOT)
                if f.endswith((".py", ".sh")):
                    local_programs.add(f)
                try:
                    src = open(path, encoding="utf-8").read()
                except (UnicodeDecodeError, OSError):
                    continue
                functions = set()
                if f.endswith((".cpp", ".h")):
                    texts = cpp_texts(src)
                elif f.endswith(".py"):
                    texts = python_texts(src)
                elif f.endswith(".sh"):
                    texts, functions = shell_texts(src)
                else:
                    continue
                if f.endswith((".cpp", ".h")) and re.search(
                        r"\b(HaveCommand|RunPumping)\(\s*[A-Za-z_][\w.]*[,)]", src):
                    # Programs named by a table: its one-word literals that are
                    # programs here count as commands.
                    texts = [(line, text, ctx or (re.match(r"^[a-z][\w.+-]*$", text) is not None
                                                  and package_of(text) is not None))
                             for line, text, ctx in texts]
                for line, text, ctx in texts:
                    # Outside the calls: one-line texts that read as command lines;
                    # texts of several lines are scripts or data written to files.
                    if not ctx and (not SHELL_MARKER.search(text) or "\n" in text.strip()):
                        continue
                    for prog in commands_in(text):
                        if prog in functions or prog == "X":
                            continue
                        uses.setdefault(prog, []).append((rel, line, ctx))
    problems = []
    covered = []
    for prog in sorted(uses):
        where = uses[prog]
        in_context = [w for w in where if w[2]]
        pkg = package_of(prog)
        first = "%s:%d" % (where[0][0], where[0][1])
        if pkg is None:
            if in_context and prog not in local_programs:
                w = in_context[0]
                problems.append("%s (%s:%d): not installed here, and tools/setup.sh does not "
                                "install it" % (prog, w[0], w[1]))
            continue
        if pkg == "?":
            continue  # a program of ours or of the build, not of a package
        if pkg in listed or essential(pkg):
            covered.append("%s (%s)" % (prog, pkg))
            continue
        problems.append("%s (%s): package %s is neither essential nor in tools/setup.sh's "
                        "NORVANE_PACKAGES" % (prog, first, pkg))
    print("method: command positions in the tests' literals and scripts, traced with dpkg to "
          "Essential packages or NORVANE_PACKAGES")
    print("covered: " + ", ".join(covered))
    for p in problems:
        print("MISSING: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
