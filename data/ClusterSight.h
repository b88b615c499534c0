#ifndef ZAV_DATA_CLUSTERSIGHT_H
#define ZAV_DATA_CLUSTERSIGHT_H

#include <wx/string.h>

class mysqlDb;

// The view through which a station sees which of the server's connections wait for the
// database cluster: each connection's ID, COMMAND and STATE, read with the rights of the
// server's administrator who made it (scripts/lib/servers.sh, cluster_view), and nothing of
// their logins or statements. A login may otherwise see its own connections only.
extern const char kConnectionStatesView[];

// Whether `error`, answered to a read of kConnectionStatesView, means that this login is not
// given the view (or that the view was never made, or made by a login that may not see it all).
bool ConnectionStatesRefused(unsigned error);

// What a station's login is told once it is accepted by a node of a Galera cluster while it
// may not read the server's connection states through kConnectionStatesView: without that
// sight, a sale held by the cluster changing its members reads as held by another station
// until the cluster has begun to put the node out. On a node cut off from its cluster, the
// server's plain words saying so, told by nothing else of the start. Empty when the login sees
// them, when the server is no node of a cluster, or when the server could not be asked (the
// login's own refusals are told elsewhere).
wxString ClusterSightNote(mysqlDb& db);

#endif
