#pragma once

// Several stations at once on the test database, made to overlap for real.
#include "data/mysqlConnectInf.h"

#include <cstddef>
#include <string>

class CommitRelay;
class mysqlDb;

namespace zavtest
{
// The connection parameters of the test database, with a station's login (StationDb).
mysqlConnectInf TestParameters();
// From now on in this test, units of work wait at most `seconds` for a row another
// connection holds.
void SetLockWait(unsigned seconds);

// Waits until at least `count` sessions of the test database run a statement whose text is
// LIKE `pattern`: for a one-row write, that is waiting for a lock. False when they never do.
bool WaitForStatements(const std::string& pattern, int count);

// Makes the transaction open on `victim` lose a real deadlock against a connection of the
// helper's own, which has written more and so is kept by the server: `victim` then holds
// the server's deadlock error (its IsDeadlocked is true). False when that did not happen.
bool MakeDeadlockVictim(mysqlDb& victim);

// The program's units of work reach the test database through `relay` from now on.
void ConnectThrough(const CommitRelay& relay);

// Leaves `count` connections kept, as earlier actions of the station do.
void KeepConnections(size_t count);
// The server numbers every connection it is asked for in the order they came, taken or not
// (a frozen server takes the queued ones once it goes on): the difference of two numbers
// counts the connections asked for between them.
long ConnectionNumber();
// How many times the log names the server on loopback port `port` as not answering.
int NoAnswerMessages(unsigned port);
} // namespace zavtest
