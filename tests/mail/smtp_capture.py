"""aiosmtpd handler for the mail tests: keeps each message byte for byte.

For every message accepted it writes, in the folder given on the command line,
<stamp>.eml (the DATA text as received) and <stamp>.env (JSON: sender, recipients, the
client's greeting, the parameters of its MAIL command and its port, one port per SMTP session,
last).
"""
import json
import os
import time


class CaptureHandler:
    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)

    @classmethod
    def from_cli(cls, parser, *args):
        if len(args) != 1:
            parser.error("CaptureHandler needs the folder to write to")
        return cls(args[0])

    async def handle_DATA(self, server, session, envelope):
        stamp = "%d-%d" % (time.time_ns(), session.peer[1])
        path = os.path.join(self.folder, stamp)
        with open(path + ".eml.part", "wb") as out:
            out.write(envelope.original_content)
        with open(path + ".env.part", "w") as out:
            greeting = ("EHLO " if session.extended_smtp else "HELO ") + str(session.host_name)
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "greeting": greeting, "mail_options": envelope.mail_options,
                       "session": session.peer[1]}, out)
        # Renamed last, so a reader never sees half a message.
        os.rename(path + ".env.part", path + ".env")
        os.rename(path + ".eml.part", path + ".eml")
        return "250 Message accepted for delivery"
