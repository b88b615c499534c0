#pragma once

#include "data/UnitOfWork.h"

#include <wx/string.h>

#include <functional>

class wxWindow;

// Tries the server did not confirm (a sale, an order's Proceed, a check-in's Finish, an
// editor's save, a purchase order sent), kept on this station's disk by their key until what
// became of them is known. A window that holds one keeps its record; a window left with one
// (the user was told it may be stored, and chose to leave) hands it over to be looked for as
// soon as the server answers. A program ended while a window held one (Quit, a crash, a power
// cut) leaves the record, and the next start against the same shop looks for it. The user
// then reads what became of it: "The sale of 97.25 of 12:04 was stored", or that it was not
// and can be tried again.
//
// Each record is locked while a program holds it, so that another copy of the program
// running on the station never takes it for one left by an ended program.
namespace HeldTries
{
// Where this station keeps the records, and the shop the program logged into (the server as
// "host:port", the database): records of another shop are left alone, as its keys are in
// another database. Until it is set, nothing is kept on disk. Set to none (an empty `dir`) as
// the program ends: the slot it made for its keyed units goes, and what holds a try stays.
// `identify`, when given, reads the identity of the shop (ReadShopIdentity): it is asked at
// once, so that every record kept afterwards names the shop by it, and the same shop is found
// however its server is reached (another host name, another port that leads to it, another
// node of its cluster), while a copy of its database on another server is not taken for it.
// A server that cannot tell then is asked again when a record is looked for; until then, and
// in a record written by an older program, the record names the server as the station logged
// into it. A login is a start: a record that cannot be read is told again.
// `alsoSettle`, when given, runs after each look made because the server answered again:
// what else a silent server left waiting (a purchase order's file) is settled with it.
// Nothing here waits for the disk: what does is done by Ready.
void SetPlace(const wxString& dir, const wxString& server, const wxString& database,
              std::function<bool(wxString*)> identify = {}, std::function<void()> alsoSettle = {});

// What a start does that waits for the disk, once the program's window is up: the slot its
// keyed units keep their tries in is made (synced), and what the start's look removed reaches
// the disk. A slot that cannot be made (a full disk, a disk that refuses locks) is told once,
// in words: what the station cannot keep and what follows; a keyed unit then keeps its try as a
// record of its own, or tries to make the slot itself.
void Ready();
// Ready, once `window` (the main window) was first painted: the start's window comes first.
void ReadyOnceDrawn(wxWindow* window);

// The words a record gives a try: what was tried ("The sale of 97.25 of 12:04") and how it
// is tried again when it was not stored ("rung again"). The keyed run gives them when it
// keeps a try (SetPlace makes this the place it keeps them).
using Try = TryWords;

// `key`'s try may be stored (its COMMIT is under way, or was not confirmed): kept on disk.
// Kept already, its words are brought up to date. True when it is on disk; otherwise, with
// `tell`, the user is told that it will not be looked for if the program ends. The keyed run
// calls it, and Settle, itself.
bool Keep(const ActionKey& key, const Try& what, bool tell = true);
// The window found out what became of the try: its record goes.
void Settle(const ActionKey& key);
// Before a keyed run of `key` takes its locks: its try written in a slot of this program's
// (one synced write), so that a COMMIT that then leaves is on disk whatever follows. True when
// it is there. The keyed run calls it, and Close.
bool Open(const ActionKey& key, const Try& what);
// The keyed run of `key` is over: its slot is free again, unless Keep took it over to hold an
// unknown try whose record of its own could not be written (the run keeps an unknown try
// before it closes).
void Close(const ActionKey& key);
// The question put before a window holding `what` is left; true when the user chose to
// leave it.
bool AskLeave(wxWindow* parent, const Try& what);
// The window holding `key`'s try is left: the try stays on disk, and is looked for as soon
// as the server answers.
void Leave(const ActionKey& key, const Try& what);
// Before a window holding `key`'s try is left: with `ask`, the user is asked as AskLeave;
// the try is then handed over as Leave. True when the window may go (without `ask`, always:
// the window goes without a word, as when the program ends). Windows leave a try through it
// only, never keeping nor settling a record themselves.
bool MayLeave(wxWindow* parent, const ActionKey& key, const Try& what, bool ask = true);
// Before a window holding `save`'s try is left (Cancel, Escape, its close box, No to "Save
// changes?"): asked as AskLeave, and handed over as Leave when the user chose to leave. True
// when the window may go: nothing is held, or the user chose to leave it.
bool MayLeave(wxWindow* parent, const KeyedSave& save, const Try& what);
// The same, with the words the save's try was kept with.
bool MayLeave(wxWindow* parent, const KeyedSave& save);
// A window of this program still holds a try (a held cart or draft kept for later included).
bool AnyHeld();

// Looks for the tries left by this program and by programs ended meanwhile, for this shop:
// each one found stored or not stored is told and its record removed; one not found whose key
// the server may have forgotten meanwhile (kept longer than the keys are) is told as one whose
// fate can no longer be told. A server that cannot say is asked once, and the records stay
// for the next look. A record that cannot be read is told, named, and left for the user.
//
// A try that cannot be kept on the disk (full, or refused) is told at once: it is looked for
// in this run only, and never if the program ends first.
void LookForLeft();
} // namespace HeldTries
