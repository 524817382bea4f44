# A stand-in screen reader on the AT-SPI bus, for scripts/bench-screen-reader: it
# listens for the text, caret and name events of every program and, as Orca does,
# reads the line the caret moved to.
import pyatspi


def on_event(event):
    try:
        if event.type.startswith("object:text-caret-moved"):
            event.source.queryText().getTextAtOffset(event.detail1, pyatspi.TEXT_BOUNDARY_LINE_START)
    except Exception:  # a program that went away meanwhile
        pass


for kind in ("object:text-changed", "object:text-caret-moved", "object:property-change:accessible-name"):
    pyatspi.Registry.registerEventListener(on_event, kind)
pyatspi.Registry.start()
