// No include guard: a header that defines a published field of its own form (AppState.h)
// undefines VOCAPEL_PUBLISHED after it, and the next header that includes this one must get
// it back. Reading the same definitions again is allowed.

// A value a state object publishes: a public getter `name()`, a `nameChanged()` signal, and
// a setter that stores the value and emits only when it really changed. One line declares
// all of it, so a value can never lose its signal in a second list kept by hand (moc sees
// the signal through the macro). The stored value's initialiser may follow the macro:
//     VOCAPEL_PUBLISHED(bool, isBusy, setIsBusy){false};
// The macro leaves the class in its private section.

// The setter is the owner's own: views and other objects read and connect only.
#define VOCAPEL_PUBLISHED(Type, name, setter)                                                      \
public:                                                                                            \
    const Type& name() const                                                                       \
    {                                                                                              \
        return m_##name;                                                                           \
    }                                                                                              \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    void setter(const Type& value)                                                                 \
    {                                                                                              \
        if (m_##name == value)                                                                     \
            return;                                                                                \
        m_##name = value;                                                                          \
        emit name##Changed();                                                                      \
    }                                                                                              \
    Type m_##name

// The same with a public setter, for a value the views edit directly (a draft, a choice).
#define VOCAPEL_PUBLISHED_SETTABLE(Type, name, setter)                                             \
public:                                                                                            \
    const Type& name() const                                                                       \
    {                                                                                              \
        return m_##name;                                                                           \
    }                                                                                              \
    Q_SIGNAL void name##Changed();                                                                 \
    void setter(const Type& value)                                                                 \
    {                                                                                              \
        if (m_##name == value)                                                                     \
            return;                                                                                \
        m_##name = value;                                                                          \
        emit name##Changed();                                                                      \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    Type m_##name
