#pragma once

// What stands around a database file while a test uses it (a permission taken
// away, another program's lock); Release() takes it away again.
class FileWorld {
public:
    virtual ~FileWorld() = default;
    virtual void Release() {}
};
