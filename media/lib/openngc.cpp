#include "media/lib/openngc.h"

#include <sqlite3.h>

#include "media/lib/media_error.h"

namespace media {

namespace {

// Closes what it holds at the end of the scope.
struct Database {
  sqlite3* db = nullptr;
  ~Database() { sqlite3_close(db); }
};
struct Statement {
  sqlite3_stmt* statement = nullptr;
  ~Statement() { sqlite3_finalize(statement); }
};

}  // namespace

std::map<std::string, OpenNgcObject> ReadOpenNgc(const std::filesystem::path& catalogue,
                                                 const std::vector<std::string>& identifiers) {
  // Immutable: no lock, no journal, nothing written beside a file of the system's data.
  const std::string uri = "file:" + catalogue.string() + "?immutable=1";
  Database d;
  Check(std::filesystem::exists(catalogue), "OpenNGC: " + catalogue.string() + " does not exist");
  Check(sqlite3_open_v2(uri.c_str(), &d.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK,
        "OpenNGC: cannot open " + catalogue.string());
  Statement s;
  const char* query =
      "SELECT ra, dec, major_axis, minor_axis, type FROM cat WHERE catalog_identifier = ?1 LIMIT 1";
  Check(sqlite3_prepare_v2(d.db, query, -1, &s.statement, nullptr) == SQLITE_OK,
        "OpenNGC: " + catalogue.string() + " has no table of objects: " + sqlite3_errmsg(d.db));
  std::map<std::string, OpenNgcObject> objects;
  for (const std::string& id : identifiers) {
    sqlite3_reset(s.statement);
    sqlite3_bind_text(s.statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    Check(sqlite3_step(s.statement) == SQLITE_ROW, "OpenNGC: no object " + id + " in " + catalogue.string());
    OpenNgcObject o;
    o.identifier = id;
    o.raDegrees = sqlite3_column_double(s.statement, 0);
    o.decDegrees = sqlite3_column_double(s.statement, 1);
    o.majorArcmin = sqlite3_column_type(s.statement, 2) == SQLITE_NULL ? 0 : sqlite3_column_double(s.statement, 2);
    o.minorArcmin = sqlite3_column_type(s.statement, 3) == SQLITE_NULL ? 0 : sqlite3_column_double(s.statement, 3);
    o.kstarsType = sqlite3_column_int(s.statement, 4);
    objects[id] = o;
  }
  return objects;
}

namespace {

std::string Text(sqlite3_stmt* s, int column) {
  const unsigned char* t = sqlite3_column_text(s, column);
  return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

std::vector<OpenNgcCluster> ReadOpenNgcClusters(const std::filesystem::path& catalogue) {
  const std::string uri = "file:" + catalogue.string() + "?immutable=1";
  Database d;
  Check(std::filesystem::exists(catalogue), "OpenNGC: " + catalogue.string() + " does not exist");
  Check(sqlite3_open_v2(uri.c_str(), &d.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK,
        "OpenNGC: cannot open " + catalogue.string());
  Statement s;
  const char* query =
      "SELECT catalog_identifier, name, long_name, ra, dec, magnitude, major_axis, type FROM cat "
      "WHERE type IN (3, 4) AND magnitude IS NOT NULL AND major_axis IS NOT NULL ORDER BY catalog_identifier";
  Check(sqlite3_prepare_v2(d.db, query, -1, &s.statement, nullptr) == SQLITE_OK,
        "OpenNGC: " + catalogue.string() + " has no table of objects: " + sqlite3_errmsg(d.db));
  std::vector<OpenNgcCluster> clusters;
  while (sqlite3_step(s.statement) == SQLITE_ROW) {
    OpenNgcCluster c;
    c.identifier = Text(s.statement, 0);
    c.name = Text(s.statement, 1);
    c.longName = Text(s.statement, 2);
    c.raDegrees = sqlite3_column_double(s.statement, 3);
    c.decDegrees = sqlite3_column_double(s.statement, 4);
    c.magnitude = sqlite3_column_double(s.statement, 5);
    c.majorArcmin = sqlite3_column_double(s.statement, 6);
    c.globular = sqlite3_column_int(s.statement, 7) == kKStarsGlobularCluster;
    // The same cluster listed twice (a Messier entry beside its NGC one) is taken once.
    bool seen = false;
    for (const OpenNgcCluster& o : clusters) seen = seen || o.name == c.name;
    if (!seen && c.majorArcmin > 0) clusters.push_back(c);
  }
  return clusters;
}

}  // namespace media
