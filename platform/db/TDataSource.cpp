#include "TDataSource.h"

#include "DataSet_p.h"
#include "TDataSet.h"

#include <algorithm>

// --- TDataSource ---

TDataSource::TDataSource(TDataSet *dataSet) { SetDataSet(dataSet); }

TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    for (TDataLink *l : std::vector<TDataLink *>(m_links))
        l->m_source = nullptr;
}

void TDataSource::SetDataSet(TDataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet) {
        auto &s = m_dataSet->Private()->sources;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->Private()->sources.push_back(this);
    Notify(Event::ActiveChanged);
}

TDataSetState TDataSource::State() const
{
    return (m_dataSet && m_enabled) ? m_dataSet->State() : dsInactive;
}

void TDataSource::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    for (TDataLink *l : std::vector<TDataLink *>(m_links))
        l->ActiveChanged();
    if (OnStateChange)
        OnStateChange(this);
}

bool TDataSource::Edit()
{
    if (!m_dataSet || !m_enabled || !m_dataSet->Active())
        return false;
    const TDataSetState st = m_dataSet->State();
    if (st == dsBrowse && AutoEdit)
        m_dataSet->Edit();
    return m_dataSet->State() == dsEdit || m_dataSet->State() == dsInsert;
}

void TDataSource::Notify(Event event, TField *field)
{
    if (!m_enabled)
        return;
    const std::vector<TDataLink *> links = m_links;
    auto each = [&](auto fn) {
        for (TDataLink *l : links)
            if (std::find(m_links.begin(), m_links.end(), l) != m_links.end())
                fn(l);
    };
    switch (event) {
    case Event::ActiveChanged:
        each([](TDataLink *l) { l->ActiveChanged(); });
        if (OnStateChange) OnStateChange(this);
        if (OnDataChange) OnDataChange(this, nullptr);
        break;
    case Event::StateChanged:
        each([](TDataLink *l) { l->StateChanged(); });
        if (OnStateChange) OnStateChange(this);
        break;
    case Event::DataSetChanged:
        each([](TDataLink *l) { l->DataSetChanged(); });
        if (OnDataChange) OnDataChange(this, nullptr);
        break;
    case Event::Scrolled:
        each([](TDataLink *l) { l->DataSetScrolled(); });
        if (OnDataChange) OnDataChange(this, nullptr);
        break;
    case Event::RecordChanged:
        each([](TDataLink *l) { l->RecordChanged(nullptr); });
        if (OnDataChange) OnDataChange(this, nullptr);
        break;
    case Event::FieldChanged:
        each([field](TDataLink *l) { l->RecordChanged(field); });
        if (OnDataChange) OnDataChange(this, field);
        break;
    case Event::UpdateData:
        each([](TDataLink *l) { l->UpdateData(); });
        if (OnUpdateData) OnUpdateData(this);
        break;
    case Event::LayoutChanged:
        each([](TDataLink *l) { l->LayoutChanged(); });
        break;
    case Event::RowsFetched:
        each([](TDataLink *l) { l->RowsFetched(); });
        if (OnDataChange) OnDataChange(this, nullptr);
        break;
    }
}

// --- TDataLink ---

TDataLink::~TDataLink()
{
    if (m_source) {
        auto &l = m_source->m_links;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
}

void TDataLink::SetDataSource(TDataSource *source)
{
    if (m_source == source)
        return;
    if (m_source) {
        auto &l = m_source->m_links;
        l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
    m_source = source;
    if (m_source)
        m_source->m_links.push_back(this);
    ActiveChanged();
}

TDataSet *TDataLink::DataSet() const { return m_source ? m_source->DataSet() : nullptr; }

bool TDataLink::Active() const
{
    return m_source && m_source->Enabled() && m_source->DataSet() && m_source->DataSet()->Active();
}

bool TDataLink::Editing() const
{
    const TDataSetState st = m_source ? m_source->State() : dsInactive;
    return st == dsEdit || st == dsInsert;
}

bool TDataLink::Edit() { return m_source && m_source->Edit(); }

// --- TFieldDataLink ---

TField *TFieldDataLink::Field() const
{
    if (!Active() || m_fieldName.isEmpty())
        return nullptr;
    return DataSet()->FindField(m_fieldName);
}

bool TFieldDataLink::CanModify() const
{
    TField *f = Field();
    return f && !f->ReadOnly() && !f->Calculated() && DataSet()->CanModify();
}

void TFieldDataLink::ActiveChanged()
{
    m_editing = Editing();
    if (OnActiveChange) OnActiveChange();
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::StateChanged()
{
    const bool editing = Editing();
    if (editing != m_editing) {
        m_editing = editing;
        if (OnEditingChange) OnEditingChange();
    }
}

void TFieldDataLink::DataSetChanged()
{
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::DataSetScrolled()
{
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::RecordChanged(TField *field)
{
    if (!field || field == Field())
        if (OnDataChange) OnDataChange();
}

void TFieldDataLink::UpdateData()
{
    if (OnUpdateData) OnUpdateData();
}

void TFieldDataLink::LayoutChanged()
{
    if (OnDataChange) OnDataChange();
}
