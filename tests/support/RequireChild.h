#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

// Thrown when a lookup finds nothing: GoogleTest ends the test that asked with the
// message, and the test program goes on with the next test.
class MissingChild : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The child of parent of type Child named name, never null: a missing one ends the
// test at once with a failure that names it and the window it was looked for in.
template <typename Child>
Child* RequireChild(const QObject& parent, const QString& name)
{
    auto* child = parent.findChild<Child*>(name);
    if (!child)
        throw MissingChild("no " + std::string(Child::staticMetaObject.className()) + " named \"" + name.toStdString()
                           + "\" in " + parent.objectName().toStdString());
    return child;
}
