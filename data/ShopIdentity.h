#pragma once

#include <wx/string.h>

class mysqlDb;

// Who the shop a station logged into is, so that what a station keeps on its disk for the
// shop (a try the server did not confirm, a purchase order's file waiting to be put in place)
// is found again whatever name its server is reached by, and never taken for a copy's.
//
// The identity is two things read in one statement:
// - the random identity row the shop's database was given when it was made: another shop's
//   database has another one;
// - what the server the database lives on says of itself, which a copy of the database does
//   not carry: the state identity of its cluster when the server is a cluster's node (every
//   node reports the same one), else the server's host name and the port it listens on (the
//   same whether a station reaches it as "localhost", "127.0.0.1", another name of the host
//   or a port that relays to it; two servers on one host never listen on one port). The
//   server's id is left out: every server that was not given one says 1.
// A training shop restored from the shop's backup on another server, or on the same host
// under another port, thus has another identity, though its identity row is the same. A
// server moved to another host or port is taken for another shop too: its records stay, and
// the README says so.
//
// Written "<identity row> on <host>:<port>" or "<identity row> in cluster <state identity>".
// False, with nothing changed, when the server did not answer, the database keeps no identity
// row, or a cluster's node does not tell its state (not yet joined).
bool ReadShopIdentity(mysqlDb* db, wxString* identity);

// The identity row part of an identity: a record written before the server's part was kept
// names the shop by that alone.
wxString ShopIdentityRow(const wxString& identity);
