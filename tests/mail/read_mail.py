"""Reads one stored message as a standard mail reader does and prints what it found.

Usage: read_mail.py FILE.eml. Prints one line per field, "name hex", the value being the UTF-8
bytes of the text in hexadecimal (so that any text survives the trip), for the mail tests to
compare with what they sent.
"""
import email
import email.policy
import email.utils
import sys


def main(path):
    with open(path, "rb") as f:
        raw = f.read()
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    out = []

    def put(name, value):
        out.append("%s %s" % (name, str(value).encode("utf-8").hex()))

    for header in ("From", "To", "Cc"):
        for i, address in enumerate(msg[header].addresses if msg[header] else ()):
            put("%s.%d.name" % (header.lower(), i), address.display_name)
            put("%s.%d.address" % (header.lower(), i), address.addr_spec)
    put("subject", msg["Subject"])
    put("message-id", msg["Message-ID"])
    date = msg["Date"]
    put("date", date)
    if date is not None and date.datetime is not None and date.datetime.utcoffset() is not None:
        put("date.epoch", int(date.datetime.timestamp()))
    body = msg.get_body(("plain",))
    # Line ends as a reader shows them; a stray CR or LF would still show up here.
    put("body", body.get_content().replace("\r\n", "\n"))
    put("body.charset", body.get_content_charset())
    put("body.encoding", body["Content-Transfer-Encoding"])
    for i, part in enumerate(msg.iter_attachments()):
        put("attachment.%d.name" % i, part.get_filename())
        put("attachment.%d.bytes" % i, part.get_payload(decode=True).hex())
    defects = [repr(d) for part in msg.walk() for d in part.defects]
    for header in msg.keys():
        defects += [repr(d) for d in msg[header].defects]
    put("defects", "; ".join(defects))
    lines = raw.split(b"\r\n")
    put("raw.bare-line-ends", sum(line.count(b"\r") + line.count(b"\n") for line in lines))
    put("raw.longest-line", max(len(line) for line in lines))
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
