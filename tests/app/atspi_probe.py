#!/usr/bin/python3
# What a screen reader sees of a running program, through the AT-SPI registry.
#
#   atspi_probe.py tree APP    prints every object of APP: role|name|description
#   atspi_probe.py events      prints "ready", then every change of a name or of what is shown:
#                              event|role|name
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    try:
        print(f"{node.get_role_name()}|{node.get_name()}|{node.get_description()}".replace("\n", "\\n"), flush=True)
        for i in range(node.get_child_count()):
            walk(node.get_child_at_index(i), depth + 1)
    except gi.repository.GLib.Error:
        pass


def tree(app_name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == app_name:
            walk(app)
            return 0
    print(f"no application {app_name}", file=sys.stderr)
    return 1


def events():
    def heard(event):
        source = event.source
        name = source.get_name() if source is not None else ""
        role = source.get_role_name() if source is not None else ""
        print(f"{event.type}:{event.detail1}|{role}|{name}".replace("\n", "\\n"), flush=True)

    listener = Atspi.EventListener.new(heard)
    listener.register("object:state-changed:showing")
    listener.register("object:property-change:accessible-name")
    print("ready", flush=True)
    Atspi.event_main()
    return 0


if __name__ == "__main__":
    sys.exit(tree(sys.argv[2]) if sys.argv[1] == "tree" else events())
