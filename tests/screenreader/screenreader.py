# SPDX-License-Identifier: GPL-3.0-or-later
# A pupil who uses a screen reader does each exercise with the keyboard only.
# The program runs with Qt's accessibility bridge on; this client listens on
# the accessibility bus (AT-SPI) as a screen reader does and writes what one
# would read out: the focused object (role, name, description), each window
# as it opens (its role, name and texts), and each notification.  The keys
# are real X11 keys (xdotool).  Run by run_screenreader.sh, which starts the
# display, the session bus, the accessibility bus and the program.
#   screenreader.py TRANSCRIPT PROGRAM   (the program is started once the
#   client listens)
import os
import queue
import re
import subprocess
import sys
import threading
import time

import pyatspi

transcript = open(sys.argv[1], "w", buffering=1)
APP = "transcription-traduction"
events = queue.Queue()
failures = []


def safe(f, default=""):
    try:
        return f()
    except Exception:
        return default


def texts_inside(obj, depth=0):
    """The texts a screen reader reads in a window as it opens: its labels
    that are showing."""
    out = []
    if depth > 8:
        return out
    for i in range(safe(lambda: obj.childCount, 0)):
        c = safe(lambda: obj.getChildAtIndex(i), None)
        if c is None:
            continue
        if not safe(lambda: c.getState().contains(pyatspi.STATE_SHOWING), False):
            continue
        if safe(lambda: c.getRole(), None) == pyatspi.ROLE_LABEL and c.name:
            out.append(c.name)
        out.extend(texts_inside(c, depth + 1))
    return out


def in_app(obj):
    return safe(lambda: obj.getApplication().name) == APP


def on_event(ev):
    src = ev.source
    if not in_app(src):
        return
    # Qt's name-change events carry no text: read the object afresh.
    safe(lambda: src.clearCache(), None)
    role = safe(lambda: src.getRoleName())
    name = safe(lambda: src.name)
    if ev.type.startswith("focus"):
        events.put(("focus", role, name, safe(lambda: src.description),
                    safe(lambda: src.getState().contains(pyatspi.STATE_SELECTED), False)))
    elif ev.type.startswith("window:activate"):
        modal = safe(lambda: src.getState().contains(pyatspi.STATE_MODAL), False)
        events.put(("window", role, name, " | ".join(texts_inside(src)), modal))
    elif ev.type.startswith("object:state-changed:showing"):
        if ev.detail1 and safe(lambda: src.getRole()) == pyatspi.ROLE_NOTIFICATION:
            events.put(("announce", role, name, "", False))


for kind in ("focus:", "window:activate", "object:state-changed:showing"):
    pyatspi.Registry.registerEventListener(on_event, kind)
threading.Thread(target=pyatspi.Registry.start, daemon=True).start()
time.sleep(0.5)
program = subprocess.Popen([sys.argv[2]], stdout=open(os.path.join(os.path.dirname(sys.argv[1]) or ".",
                                                                     "program.log"), "w"),
                           stderr=subprocess.STDOUT)

seen = []  # every utterance, in order
mark = [0]  # where the utterances after the last keys begin


def say(line):
    transcript.write(line + "\n")


def utterance(e):
    kind, role, name, more, flag = e
    if kind == "focus":
        return "FOCUS  %s | %s | %s%s" % (role, name, more, " | selected" if flag else "")
    if kind == "window":
        return "WINDOW %s%s | %s | %s" % (role, " (modal)" if flag else "", name, more)
    return "SAYS   %s" % name


def drain(seconds):
    end = time.time() + seconds
    while time.time() < end:
        try:
            e = events.get(timeout=max(0.01, end - time.time()))
        except queue.Empty:
            break
        seen.append(e)
        say(utterance(e))


def keys(*args, settle=0.25):
    drain(0.05)
    mark[0] = len(seen)
    say("KEYS   " + " ".join(args))
    subprocess.run(["xdotool"] + list(args), check=True)
    drain(settle)


def expect(what, test, timeout=6.0):
    """Waits for an utterance after the last keys that passes `test`."""
    start = mark[0]
    end = time.time() + timeout
    while True:
        for e in seen[start:]:
            if test(e):
                return e
        start = len(seen)
        if time.time() >= end:
            break
        drain(0.1)
    failures.append(what)
    say("MISSING " + what)
    return None


def focus(role, name_part, desc_part=""):
    return lambda e: e[0] == "focus" and e[1] == role and name_part in e[2] and desc_part in e[3]


def window(role, text_part="", modal=None):
    return lambda e: (e[0] == "window" and e[1] == role and (text_part in e[2] or text_part in e[3])
                      and (modal is None or e[4] == modal))


def says(part):
    return lambda e: e[0] == "announce" and part in e[2]


def last_focus():
    for e in reversed(seen):
        if e[0] == "focus":
            return e
    return None


def find(role, name_part):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if safe(lambda: app.name) != APP:
            continue
        found = pyatspi.findDescendant(app, lambda o: safe(lambda: o.getRoleName()) == role and name_part in o.name
                                       and o.getState().contains(pyatspi.STATE_SHOWING))
        if found:
            return found
    return None


def menu_command(alt_key, letter):
    """Opens a menu with its access key and runs an item by its letter; the
    menu is opened again if it closed at once (a busy machine)."""
    for _ in range(3):
        keys("key", alt_key, settle=0.8)
        f = last_focus()
        if f and f[1] == "menu item":
            keys("key", letter, settle=0.8)
            return
    failures.append("the menu opened by %s stays open" % alt_key)


def check(what, ok):
    say(("OK     " if ok else "FAILED ") + what)
    if not ok:
        failures.append(what)


def section(title):
    say("")
    say("== " + title)


def finish():
    program.terminate()
    
    # What Orca itself said, where it ran: the main steps, in order.
    orca_log = os.environ.get("TT_ORCA_LOG")
    if orca_log:
        section("Orca")
        spoken = []
        for line in open(orca_log, encoding="utf-8", errors="replace"):
            if "SPEECH OUTPUT: '" in line:
                # 'text'{voice} or 'text' {voice}: the text may hold quotes.
                rest = line.split("SPEECH OUTPUT: '", 1)[1].rstrip("\n")
                end = max(rest.rfind("'{"), rest.rfind("' {"))
                spoken.append(rest[:end] if end >= 0 else rest.rstrip("'"))
        with open(os.path.join(os.path.dirname(sys.argv[1]) or ".", "orca-speech.txt"), "w") as f:
            f.write("\n".join(spoken) + "\n")
        steps = [
            "Transcription et traduction frame",
            "1) Saisir la séquence du brin codant de l'ADN : text",
            "notification Les 2 brins doivent être complémentaires",
            "alert Pause",
            "APPUYER SUR LA BARRE D'ESPACEMENT POUR CONTINUER",
            "notification Les deux brins d'ADN sont séparés",
            "3) Saisir la séquence de l'ARN messager : text",
            "notification La transcription est terminée",
            "Fermer cette fenêtre push button",
            "1) Saisir la séquence du brin transcrit de l'ADN : text",
            "Séquence de l'ARNm text",
            "Dessin de la traduction canvas",
            "Veuillez répondre à cette question S.V.P. dialog Prochain codon : AUG",
            "Acide aminé (nom abrégé en 3 lettres) text",
            "Erreur, ce n'est pas la bonne réponse ! dialog Prochain codon : AUG",
            "Fermer la légende push button",
            "Base à placer : Thymine image",
            "notification Juste : la thymine est placée face à l'adénine",
            "alert",
            "Mauvaise réponse",
            "notification La base revient à son départ",
            "Structure d'un nucléotide page tab",
            "notification Page 2 sur 3",
            "Nucléotide encadré push button",
            "désoxyadénosine monophosphate (dAMP)",
        ]
        at = 0
        for step in steps:
            found = next((i for i in range(at, len(spoken)) if step in spoken[i]), None)
            check("Orca says: " + step, found is not None)
            if found is not None:
                at = found + 1
    
    section("result")
    for f in failures:
        say("FAILED: " + f)
    say("%d failure(s)" % len(failures))
    print("\n".join("FAILED: " + f for f in failures))
    sys.exit(1 if failures else 0)


# ------------------------------------------------------------------ start
section("main menu")


def on_screen():
    """What a screen reader finds when it starts: the active window and
    the focused object in it (Qt's bridge may connect to the bus after the
    first window was shown, and its first events are then lost)."""
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(150):
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if safe(lambda: app.name) != APP:
                continue
            for j in range(app.childCount):
                w = app.getChildAtIndex(j)
                if not w.getState().contains(pyatspi.STATE_ACTIVE):
                    continue
                f = pyatspi.findDescendant(w, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))
                if f is not None:
                    return [("window", w.getRoleName(), w.name, " | ".join(texts_inside(w)), False),
                            ("focus", f.getRoleName(), f.name, f.description, False)]
        time.sleep(0.1)
    return []


drain(1.0)
if not any(e[0] == "window" for e in seen):
    for e in on_screen():
        seen.append(e)
        say(utterance(e) + "   (read from the tree at start)")
expect("the main menu opens as a frame", window("frame", "Transcription et traduction"), timeout=15)
expect("the first button has the focus", focus("push button", "1 - Structure"))
keys("key", "Tab")
expect("Tab moves the focus to the next button", focus("push button", "3 - Transcription"))
keys("key", "shift+Tab")
expect("Shift+Tab moves it back", focus("push button", "1 - Structure"))

# A panel opened, closed with Esc, opened again and closed with Alt+F (its
# button's letter), the focus back on the window's drawing each time; then
# Alt+Q back to the main menu.
def panel_closes_then_quit(open_panel, close_name, drawing, opened, closed_by_esc, opened_again):
    open_panel()
    expect(opened, focus("push button", close_name))
    keys("key", "Escape", settle=0.8)
    expect(closed_by_esc, focus("canvas", drawing))
    open_panel()
    expect(opened_again, focus("push button", close_name))
    keys("key", "alt+f", settle=0.8)
    expect("Alt+F closes it", focus("canvas", drawing))
    keys("key", "alt+q", settle=1.0)
    expect("back in the main menu", focus("push button", " - "))


# ------------------------------------------------------------------ transcription, coding strand first
def part_transcription():
    section("transcription, coding strand first (key 3)")
    keys("key", "3", settle=1.0)
    expect("the transcription window is a dialog", window("dialog", "Transcription de l'ADN en ARNm"))
    expect("the entry has the focus, named by its prompt", focus("text", "1) Saisir la séquence du brin codant"))
    expect("the information bar is read", says("Veuillez saisir la séquence"))
    keys("type", "--delay", "60", "ATGGCTTACGAA")
    button = find("push button", "Saisie terminée")
    check("'Saisie terminée' is enabled once 9 letters are typed",
          button is not None and button.getState().contains(pyatspi.STATE_ENABLED))
    keys("key", "Return", settle=0.8)
    keys("type", "--delay", "60", "TACCGAATGCTA")
    keys("key", "Return", settle=0.8)
    expect("a wrong complement is announced", says("Les 2 brins doivent être complémentaires"))
    keys("key", "BackSpace")
    keys("type", "--delay", "60", "T")
    drain(0.5)
    bar = find("panel", "Les 2 brins doivent")
    check("the information bar is cleared by the next key released", bar is None)
    if os.environ.get("TT_SCREENREADER_ONLY") == "typing":
        finish()
    keys("key", "Return", settle=0.5)
    expect("the pause banner is an alert that reads its instruction",
           window("alert", "APPUYER SUR LA BARRE D'ESPACEMENT POUR CONTINUER", modal=True))
    keys("key", "space", settle=0.8)
    expect("the commentary is announced", says("Les deux brins d'ADN sont séparés"))
    expect("the second banner is read too",
           lambda e: window("alert", "APPUYER SUR LA BARRE")(e) or says("Pause : APPUYER SUR LA BARRE")(e))
    keys("key", "space", settle=0.8)
    expect("the focus is back in the entry, at step 3", focus("text", "3) Saisir la séquence de l'ARN messager"))
    keys("type", "--delay", "60", "AUGGCUUACGAA")
    keys("key", "Return", settle=0.8)
    expect("the commentary of the mRNA is announced", says("L'ARN polymérase dispose les nucléotides"))
    for comment in ("L'ARNm se détache", "Les 2 brins d'ADN se réassocient", "La transcription est terminée"):
        expect("a banner before: " + comment,
               lambda e: window("alert", "APPUYER SUR LA BARRE")(e) or says("Pause : APPUYER SUR LA BARRE")(e))
        keys("key", "space", settle=0.8)
        expect("the commentary is announced: " + comment, says(comment))
    expect("the finished transcription leaves the focus on its drawing", focus("canvas", "Dessin de la transcription"))
    panel_closes_then_quit(lambda: menu_command("alt+a", "p"),  # Aide > A propos
                           "Fermer cette fenêtre", "Dessin de la transcription",
                           "'A propos' gives the focus to its close button",
                           "Esc closes 'A propos' and the focus goes back to the drawing", "'A propos' again")


# ------------------------------------------------------------------ transcription, transcribed strand first
def part_transcription_transcribed():
    section("transcription, transcribed strand first (key ')")
    keys("key", "apostrophe", settle=1.0)
    expect("the entry asks for the transcribed strand", focus("text", "1) Saisir la séquence du brin transcrit"))
    # An mRNA that does not begin with AUG: the information box says so.
    keys("type", "--delay", "60", "TTACCGAATGCT")
    keys("key", "Return", settle=0.8)
    keys("type", "--delay", "60", "AATGGCTTA")
    keys("key", "Return", settle=0.8)
    expect("a complement of the wrong length is announced", says("Les 2 brins doivent avoir la même taille"))
    keys("key", *["BackSpace"] * 9)
    keys("type", "--delay", "60", "AATGGCTTACGA")
    keys("key", "Return", settle=0.8)
    expect("the banner is read", window("alert", "APPUYER SUR LA BARRE"))
    keys("key", "space", settle=0.8)
    expect("the commentary is announced", says("Les deux brins d'ADN sont séparés"))
    keys("key", "space", settle=0.8)
    keys("type", "--delay", "60", "AAUGGCUUA")
    keys("key", "Return", settle=0.8)
    expect("an mRNA of the wrong length is announced", says("Le brin d'ARN doit avoir la même taille"))
    keys("type", "--delay", "60", "CGA")
    keys("key", "Return", settle=1.0)
    expect("the information box is an alert that reads its text",
           window("alert", "Remarque : dans les conditions naturelles", modal=True))
    expect("... with its OK button focused", focus("push button", "OK"))
    keys("key", "Return", settle=1.0)
    expect("the commentary is announced", says("L'ARN polymérase dispose les nucléotides"))
    for _ in range(3):
        keys("key", "space", settle=0.8)
    expect("the end of the transcription is announced", says("La transcription est terminée"))
    keys("key", "alt+q", settle=1.0)
    expect("back in the main menu", focus("push button", " - "))


# ------------------------------------------------------------------ translation with the question
def part_translation():
    section("translation, exercise mode (key 4)")
    keys("key", "4", settle=1.0)
    expect("the translation window is a dialog", window("dialog", "Traduction de l'ARNm"))
    expect("the entry has the focus", focus("text", "Séquence de l'ARNm"))
    keys("key", "alt+f", settle=0.6)
    expect("a menu item is named without its key",
           lambda e: e[0] == "focus" and e[1] == "menu item" and e[2] == "Nouvelle séquence")
    keys("key", "Escape", "Escape", settle=0.6)
    bar = find("menu bar", "")
    items = [bar.getChildAtIndex(i) for i in range(bar.childCount)] if bar else []
    shown = [c.name for c in items if c.getState().contains(pyatspi.STATE_VISIBLE)]
    say("MENU BAR " + " | ".join(shown))
    check("the menu bar's items are named, and its blank item is hidden",
          bool(shown) and all(n.strip() for n in shown) and len(shown) < len(items))
    expect("the focus is back in the entry", focus("text", "Séquence de l'ARNm"))
    # The entry may hold the mRNA the transcription handed over: a new one.
    keys("key", "ctrl+n", settle=0.6)
    expect("a new sequence is asked for", says("Veuillez saisir la séquence"))
    keys("type", "--delay", "60", "AUGGCUUACGAAUAA")
    keys("key", "Return", settle=1.0)
    expect("after an accepted entry the focus is on the drawing", focus("canvas", "Dessin de la traduction"))
    keys("key", "i", settle=1.0)
    expect("the commentary of the initiation is announced", says("La petite sous-unité du ribosome se fixe"))
    expect("the question is a modal dialog that reads its codon",
           window("dialog", "Prochain codon : AUG", modal=True))
    expect("the answer field reads the codon", focus("text", "Acide aminé", "Prochain codon : AUG"))
    keys("type", "--delay", "60", "lys")
    keys("key", "Return", settle=1.0)
    expect("after a wrong answer the question reads its codon again", window("dialog", "Prochain codon : AUG"))
    expect("... and the answer field has the focus", focus("text", "Acide aminé", "Prochain codon : AUG"))
    keys("type", "--delay", "60", "met")
    keys("key", "Return", settle=1.0)
    expect("the focus is back on the drawing", focus("canvas", "Dessin de la traduction"))
    panel_closes_then_quit(lambda: keys("key", "F1", settle=0.8), "Fermer la légende", "Dessin de la traduction",
                           "the legend gives the focus to its close button",
                           "Esc closes the legend, the focus goes back", "the legend again")


# ------------------------------------------------------------------ pairing
def orca_utterances():
    """Everything Orca has said so far, from its debug log (an utterance may
    run over several lines of the log); None where Orca does not run."""
    log = os.environ.get("TT_ORCA_LOG")
    if not log:
        return None
    with open(log, encoding="utf-8", errors="replace") as f:
        text = f.read()
    return [" ".join(m.group(1).split()) for m in re.finditer(r"SPEECH OUTPUT: '(.*?)' ?\{", text, re.S)]


def part_pairing():
    section("pairing (key 2)")
    keys("key", "2", settle=1.0)
    if not expect("the exercise opens as a working window", window("frame", "Complémentarité des bases")):
        return
    expect("the loose base has the focus", focus("image", "Base à placer : Thymine"))
    expect("the instruction is said as it opens", says("Consigne : faire glisser la base en face"))
    quit_item = find("menu item", "Quitter")
    binding = safe(lambda: quit_item.queryAction().getKeyBinding(0), "") if quit_item else ""
    say("MENU   Quitter: key %r" % binding)
    check("the menu's 'Quitter' is told to run with Esc, the key that works", binding == "Échap")

    def step(key):
        """A key that moves the base, and what is then said ("" if nothing)."""
        keys("key", key, settle=0.02)
        e = expect("a move (%s) says where the base is" % key, lambda e: e[0] == "announce", timeout=4)
        return e[2] if e else ""

    ready = "peut être déposée"
    bases = ["thymine", "adénine", "cytosine", "guanine"]
    partners = ["adénine", "thymine", "guanine", "cytosine"]
    # Each base is dropped in front of every row down to its own, wherever
    # it is said that it can be dropped there: the rows above its own give
    # the reason they cannot pair (reached by Shift, a row a press), its own
    # takes it, reached by small steps from the row above and dropped at the
    # very first place the words allow.
    for n in range(1, 5):
        for q in range(1, n + 1):
            name = "Base à placer : " + bases[n - 1].capitalize()
            if q == 1:  # the same object, renamed as the next base comes
                held = find("image", name)
                check("the %s has the focus" % bases[n - 1],
                      held is not None and held.getState().contains(pyatspi.STATE_FOCUSED))
            else:
                expect("the %s has the focus again" % bases[n - 1], focus("image", name))
            said = step("shift+Right")
            for _ in range(q - 1 if q < n else q - 2):
                said = step("shift+Down")
            presses = 0
            while said and not (ready in said and ("ligne %d " % q) in said) and presses < 40:
                said = step("Down")
                presses += 1
            on_row = ready in said and ("ligne %d (%s)" % (q, partners[q - 1])) in said
            check("the %s is said ready in front of row %d after %d small steps: %s"
                  % (bases[n - 1], q, presses, said), on_row)
            if not on_row:
                keys("key", "Escape", settle=1.0)
                return
            keys("key", "Return", settle=0.5)
            if q == n:
                expect("dropped where it was said, the %s is placed" % bases[n - 1],
                       says("Juste : l%s est placée face à l" % ("'" + bases[n - 1] if bases[n - 1][0] == "a"
                                                                   else "a " + bases[n - 1])))
                continue
            alert = expect("dropped where it was said in front of row %d, the %s is told why" % (q, bases[n - 1]),
                           window("alert", "", modal=True))
            check("... a reason about the pair, never that it is misplaced or faces nothing",
                  alert is not None and "Mauvaise réponse" in alert[3] and "mal placée" not in alert[3]
                  and "Aucune base en face" not in alert[3])
            keys("key", "Return", settle=0.5)
            expect("after the message the base is back at its start", says("La base revient à son départ"))
    expect("the end is announced", says("Juste : la guanine est placée face à la cytosine"))
    keys("key", "Return", settle=1.0)  # the Bravo message
    expect("the focus is on 'Recommencer'", focus("push button", "Recommencer"))
    keys("key", "Escape", settle=1.0)
    expect("back in the main menu", focus("push button", " - "))

    # What Orca said from the opening of the exercise to the main menu: the
    # instruction once, as the window opened; no move preceded by the
    # window's name, role or instruction.  On a loaded machine Orca speaks
    # well behind the keys: it is given half a minute to catch up.
    spoken = orca_utterances()
    if spoken is None:
        return
    for _ in range(30):
        # From the window's name, said as it opens.
        start = next((i for i, u in enumerate(spoken) if u.startswith("Complémentarité des bases")), None)
        # To the main menu, read again once the exercise is left.
        end = next((i for i in range(start, len(spoken)) if spoken[i].startswith("Transcription et traduction frame")),
                   None) if start is not None else None
        if end is not None:
            break
        time.sleep(1.0)
        spoken = orca_utterances()
    if start is None or end is None:
        check("Orca read the pairing exercise", False)
        return
    walk = spoken[start:end]
    with open(os.path.join(os.path.dirname(sys.argv[1]) or ".", "orca-pairing.txt"), "w") as f:
        f.write("\n".join(walk) + "\n")
    said_instruction = [u for u in walk if "Consigne" in u]
    check("Orca says the instruction once, as the exercise opens (%d times)" % len(said_instruction),
          len(said_instruction) == 1)
    moves = [u for u in walk if u.startswith("notification ") and ("ligne" in u or "hors des" in u)
             and not any(w in u for w in ("Consigne", "La base revient", "Juste"))]
    # (Orca drops some when they come faster than it speaks.)
    check("Orca reads %d moves" % len(moves), len(moves) >= 10)
    check("no move is read after the window's name, role or instruction",
          not any("dialog" in u or "boîte de dialogue" in u for u in walk))
    check("Orca says 'peut être déposée' %d times" % sum(ready in u for u in moves),
          sum(ready in u for u in moves) >= 3)
    check("no move says more than where the base is", all(len(u) < 120 for u in moves))


# ------------------------------------------------------------------ viewer
def part_viewer():
    section("structure viewer (key 1)")
    keys("key", "1", settle=1.0)
    expect("the viewer is a dialog", window("dialog", "Structure des acides nucléiques"))
    expect("the first page tab has the focus and is selected",
           lambda e: e[0] == "focus" and e[1] == "page tab" and "Structure d'un nucléotide" in e[2] and e[4])
    keys("key", "Right", settle=0.8)
    expect("a page change is announced", says("Page 2 sur 3"))
    expect("the second page tab has the focus and is selected",
           lambda e: e[0] == "focus" and e[1] == "page tab" and "double hélice" in e[2] and e[4])
    keys("key", "Tab", settle=0.5)
    expect("Tab reaches the hot spot of the page", focus("push button", "Nucléotide encadré"))
    keys("key", "Return", settle=0.8)
    expect("the hot spot turns to page 1, whose description says dAMP",
           says("désoxyadénosine monophosphate (dAMP)"))
    expect("the keyboard is on the first page tab, selected",
           lambda e: e[0] == "focus" and e[1] == "page tab" and "Structure d'un nucléotide" in e[2] and e[4])
    keys("key", "Tab", settle=0.5)
    expect("Tab reaches the hot spot of page 1", focus("push button", "Petite double hélice"))
    keys("key", "space", settle=0.8)
    expect("the space bar uses it", says("Page 2 sur 3"))
    check("the last focus is the selected second page tab",
          last_focus() is not None and last_focus()[1] == "page tab" and "double hélice" in last_focus()[2]
          and last_focus()[4])
    keys("key", "Escape", settle=1.0)
    expect("back in the main menu", focus("push button", "1 - Structure"))


# Each exercise, or only the one named by TT_SCREENREADER_PART.
only = os.environ.get("TT_SCREENREADER_PART")
for part in (part_transcription, part_transcription_transcribed, part_translation, part_pairing, part_viewer):
    if not only or only == part.__name__[len("part_"):]:
        part()
finish()
