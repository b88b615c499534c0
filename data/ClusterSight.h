#ifndef ZAV_DATA_CLUSTERSIGHT_H
#define ZAV_DATA_CLUSTERSIGHT_H

#include <wx/string.h>

class mysqlDb;

// What a station's login is told once it is accepted by a node of a Galera cluster while it
// may not see the server's other connections (the global PROCESS privilege): without that
// sight, a sale held by the cluster changing its members reads as held by another station
// until the cluster has begun to put the node out. Empty when the login sees them, when the
// server is no node of a cluster, or when the server could not be asked (the login's own
// refusals are told elsewhere).
wxString ClusterSightNote(mysqlDb& db);

#endif
