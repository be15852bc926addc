#pragma once
// The persistent key-value store every saved value lives in: typed reads with defaults over text
// values in an SQLite table, with sets held in memory until flush writes them in one transaction.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
  public:
    // Opens Files::instance().writablePath() + "settings.db" lazily on first use.
    static SettingsStore& instance();

    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Closes any open database first. A damaged one is set aside and replaced by an empty one. False
    // when another process holds the file locked or not even a new one can be made; values are then
    // kept in memory only.
    bool open(const std::string& databasePath);
    void close();  // unflushed sets are dropped, as a killed process would lose them

    bool getBool(const std::string& key, bool def = false);   // "true" or "1"; anything else is false
    int getInt(const std::string& key, int def = 0);          // leading integer, clamped to int
    float getFloat(const std::string& key, float def = 0.f);  // leading number, 0 when none
    std::string getString(const std::string& key, const std::string& def = "");  // the stored text as it is
    void setBool(const std::string& key, bool v);                  // stored as "true" or "false"
    void setInt(const std::string& key, int v);                    // stored as decimal text
    void setFloat(const std::string& key, float v);                // shortest text that reads back the same
    void setString(const std::string& key, const std::string& v);  // stored as it is

    void flush();  // makes every earlier set durable in one transaction
    // Every key with its stored text, sorted by key; unflushed sets included.
    std::vector<std::pair<std::string, std::string>> all();
    bool has(const std::string& key);  // stored or pending
    std::string path() const;          // the database file in use ("" before the first open)
    // The value of one PRAGMA on the store's own connection ("" without one or for a bad name);
    // per-connection settings such as synchronous are visible only here.
    std::string pragma(const std::string& name);
    // How long an open or a flush waits for another process's lock (default 1 s); applies from the next open.
    void setBusyTimeoutMs(int ms) { busyTimeoutMs_ = ms; }
    // Called after each flush that wrote to the database, so a host can carry the file further (the
    // web page copies it to the browser's storage); null removes it.
    void setFlushedHook(std::function<void()> hook) { flushed_ = std::move(hook); }

  private:
    enum class Connection { ok, damaged, inUse };

    void ensureOpen();
    Connection connect();  // opens path_ and checks it
    void disconnect();
    bool recover();  // sets the damaged file aside and starts an empty one
    std::optional<std::string> stored(const std::string& key);
    void set(const std::string& key, std::string text);
    int writePending();  // SQLite result code of the transaction

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string path_;
    int busyTimeoutMs_ = 1000;
    bool opened_ = false;  // open() ran, explicitly or lazily
    std::function<void()> flushed_;
    std::map<std::string, std::string> pending_;  // sets since the last flush; everything without a database
};

}  // namespace engine
