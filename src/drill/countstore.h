#pragma once

#include <QString>

namespace drill {

// Where the count of exercises made lives between drill screens: the chooser's label. A drill
// screen takes it in when it comes up and hands its own count back on "stop".
class CountStore {
public:
    virtual ~CountStore() = default;
    virtual QString count() const = 0;
    virtual void setCount(const QString& count) = 0;
};

} // namespace drill
