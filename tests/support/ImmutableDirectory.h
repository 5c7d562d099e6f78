#pragma once

#include <QString>

namespace vocapel::test {

// While alive, no entry of the folder can be created, renamed or removed, even by root
// (the file system's immutable flag); existing files can still be appended to. Lets a
// test make atomic rewrites fail where file modes are not enforced. `active()` is false
// when the file system or the user cannot set the flag: the test should skip then.
class ImmutableDirectory {
public:
    explicit ImmutableDirectory(QString path);
    ~ImmutableDirectory();
    ImmutableDirectory(const ImmutableDirectory&) = delete;
    ImmutableDirectory& operator=(const ImmutableDirectory&) = delete;

    bool active() const { return m_active; }

private:
    QString m_path;
    bool m_active = false;
};

} // namespace vocapel::test
