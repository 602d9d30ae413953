#pragma once
// TDataSource: exposes a dataset to data-aware controls and grids. Several sources (and several
// forms) can share one dataset: they all follow its one current record and state.
// TDataLink: the observer that controls and models derive from.
#include "DbTypes.h"

#include <QString>
#include <functional>
#include <vector>

class TDataLink;

class TDataSource {
public:
    explicit TDataSource(TDataSet *dataSet = nullptr);
    ~TDataSource();
    TDataSource(const TDataSource &) = delete;
    TDataSource &operator=(const TDataSource &) = delete;

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);  // the dataset's destruction resets it to nullptr
    // The dataset's state; dsInactive without a dataset or while disabled.
    TDataSetState State() const;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Controls may put the dataset in edit when the user types (see Edit()).
    bool AutoEdit = true;
    // Puts a browsing dataset in dsEdit when AutoEdit; returns whether it is in edit/insert.
    bool Edit();
    bool IsLinkedTo(const TDataSet *dataSet) const { return m_dataSet == dataSet; }
    QString Name;
    int Tag = 0;

    // field == nullptr: the record changed (scroll, open, post, cancel ...); else that field.
    std::function<void(TDataSource *, TField *field)> OnDataChange;
    std::function<void(TDataSource *)> OnStateChange;
    std::function<void(TDataSource *)> OnUpdateData;  // before Post: write pending control values

    // --- internals: called by the dataset ---
    enum class Event { ActiveChanged, StateChanged, DataSetChanged, Scrolled, RecordChanged,
                       FieldChanged, UpdateData, LayoutChanged, RowsFetched };
    void Notify(Event event, TField *field = nullptr);

private:
    friend class TDataLink;
    TDataSet *m_dataSet = nullptr;
    bool m_enabled = true;
    std::vector<TDataLink *> m_links;
};

// Observer of a data source. Override the hooks that matter; all default to nothing.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;

    TDataSource *DataSource() const { return m_source; }
    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const;
    bool Active() const;   // the source has an open dataset and is enabled
    bool Editing() const;  // the dataset is in dsEdit/dsInsert
    bool Edit();           // as TDataSource::Edit

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}           // opened or closed (or source/dataset changed)
    virtual void StateChanged() {}            // any state change
    virtual void DataSetChanged() {}          // rows may have changed: open, refresh, filter, post, delete, insert
    virtual void DataSetScrolled() {}         // current record moved
    virtual void RecordChanged(TField *) {}   // the current record's values changed (field or nullptr)
    virtual void UpdateData() {}              // before Post
    virtual void LayoutChanged() {}           // field list or field display settings changed
    // The rows a reading left on the server came (TDataSet::FetchAll): the rows read before
    // stay where they were, unless the server's rows changed meanwhile. Default: DataSetChanged.
    virtual void RowsFetched() { DataSetChanged(); }

private:
    TDataSource *m_source = nullptr;
};

// Link to one field of the source's dataset, for single-field controls.
class TFieldDataLink : public TDataLink {
public:
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    TField *Field() const;  // the field of that name in the open dataset; nullptr otherwise
    bool CanModify() const; // the field is writable and the dataset editable

    std::function<void()> OnDataChange;     // the field's value to show changed (or the record)
    std::function<void()> OnEditingChange;  // edit state began or ended
    std::function<void()> OnUpdateData;    // write the control's value to Field()
    std::function<void()> OnActiveChange;

protected:
    void ActiveChanged() override;
    void StateChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled() override;
    void RecordChanged(TField *field) override;
    void UpdateData() override;
    void LayoutChanged() override;

private:
    QString m_fieldName;
    bool m_editing = false;
};
