// Opening a detail form on a large dataset against opening the dataset itself:
//   - open a TQuery of 100,000 rows with cached updates (what a list screen does);
//   - show a detail form (data-aware edits and a grid over the same rows) on the current row to
//     alter it, and to insert a new row, and close it: the form's own cost, which must not
//     grow with the rows (target: at most the dataset's open).
// Prints the ratio of each detail opening to the dataset's open at the end, each measured in pairs
// (the median of the ratios of the two jobs run one right after the other).
// Run with the cluster started: ERP_PGHOST=<build>/pg/sock forms_bench
#include "C_DetailGrid5.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DialogService.h"
#include "BenchDatabase.h"
#include "Db.h"

#include <QApplication>
#include <QBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using erp::bench::database;

constexpr int kRows = 100000;
const char *kSelect = "SELECT id, nome, valor, data, qtd FROM t_bench_forms.big ORDER BY id";

void setUpData()
{
    erp::bench::CreateBigTable(QStringLiteral("t_bench_forms"), kRows);
    database();
}

// Shows each modal form and closes it at once, as a user pressing Esc would.
class FechaAoMostrar : public erp::ui::DialogService {
public:
    TModalResult Message(const erp::ui::MessageRequest &r) override { return r.escapeResult; }
    bool Input(erp::ui::InputRequest &) override { return false; }
    bool File(erp::ui::FileRequest &) override { return false; }
    bool Print(erp::ui::PrintRequest &) override { return false; }
    TModalResult ShowModal(TForm &form) override
    {
        form.BeginModal();
        form.SetModalResult(mrCancel);
        form.ModalCloseRequested();
        return form.EndModal();
    }
};

class TF_Detalhe : public TF_DetailGrid5 {
public:
    TF_Detalhe(QObject *owner, TDataSource *ds) : TF_DetailGrid5(owner)
    {
        for (const char *campo : {"ID", "NOME", "VALOR", "DATA", "QTD"}) {
            auto *e = new TDBEdit(this, QStringLiteral("DBEdit_%1").arg(campo));
            e->SetDataSource(ds);
            e->SetDataField(QString::fromLatin1(campo));
            ClientLayout()->addWidget(e);
            if (!FirstTabField)
                FirstTabField = e;
        }
        auto *grade = new TDBGrid(this, QStringLiteral("DBGrid1"));
        grade->SetDataSource(ds);
        ClientLayout()->addWidget(grade, 1);
    }
};

std::unique_ptr<TQuery> NovaConsulta(TUpdateSQL &upd)
{
    auto q = std::make_unique<TQuery>(QStringLiteral("MainTable"));
    q->SQL.SetText(QString::fromLatin1(kSelect));
    q->SetCachedUpdates(true);
    q->SetUpdateObject(&upd);
    return q;
}

TUpdateSQL &Atualizacao()
{
    static TUpdateSQL upd;
    if (upd.InsertSQL.IsEmpty()) {
        upd.InsertSQL.SetText(QStringLiteral("INSERT INTO t_bench_forms.big (id, nome) VALUES (:ID, :NOME)"));
        upd.ModifySQL.SetText(QStringLiteral("UPDATE t_bench_forms.big SET nome = :NOME WHERE id = :OLD_ID"));
        upd.DeleteSQL.SetText(QStringLiteral("DELETE FROM t_bench_forms.big WHERE id = :OLD_ID"));
    }
    return upd;
}

// One opening of the dataset of every row.
void UmaConsulta(benchmark::State &state)
{
    auto q = NovaConsulta(Atualizacao());
    q->Open();
    if (q->RecordCount() != kRows)
        state.SkipWithError("wrong row count");
    q->Close();
}

void AbreConsulta(benchmark::State &state)
{
    database();
    for (auto _ : state)
        UmaConsulta(state);
}

// Each detail opening against the dataset's open in pairs: at every iteration the detail form is
// shown and closed kDetalhesPorPar times and the dataset opened, one right after the other (the
// order alternating), and the median of the pairs' ratios, per opening, is its
// "<name>/AbreConsulta". One opening alone (about a millisecond against the open's fifty) is too
// short a job for a shared machine: two runs' ratios of single openings lay 17 % apart.
constexpr int kDetalhesPorPar = 16;
void AbreDetalhe(benchmark::State &state, bool novo)
{
    database();
    auto q = NovaConsulta(Atualizacao());
    q->Open();
    q->MoveBy(kRows / 2);
    TDataSource ds(q.get());
    FechaAoMostrar dialogos;
    erp::ui::DialogService *anterior = erp::ui::SetDialogService(&dialogos);
    auto *f = CreateForm<TF_Detalhe>(nullptr, &ds);
    const std::string nome = novo ? "AbreDetalhe_Novo" : "AbreDetalhe_Altera";
    const auto umDetalhe = [&] {
        if (novo)
            f->NovoRegistro(q.get());
        else
            f->AlteraRegistro(q.get());
        if (q->State() != dsBrowse)
            state.SkipWithError("the row was left in edit");
    };
    // Each side after an untimed run of its own: the open of 100,000 rows right after the detail
    // form, or the form right after the open let its rows go, would meet the other's heap.
    erp::bench::EmParesReal(state, nome + "_x16", "AbreConsulta", [&] { UmaConsulta(state); },
                            [&] {
                                for (int k = 0; k < kDetalhesPorPar; ++k)
                                    umDetalhe();
                            },
                            [&](bool base) { base ? UmaConsulta(state) : umDetalhe(); });
    // The ratio of one opening.
    auto &c = state.counters;
    const auto it = c.find(nome + "_x16/AbreConsulta");
    if (it != c.end()) {
        c[nome + "/AbreConsulta"] = double(it->second) / kDetalhesPorPar;
        c.erase(it);
    }
    f->Free();
    erp::ui::SetDialogService(anterior);
}

void AbreDetalhe_Altera(benchmark::State &state) { AbreDetalhe(state, false); }
void AbreDetalhe_Novo(benchmark::State &state) { AbreDetalhe(state, true); }

BENCHMARK(AbreConsulta)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK(AbreDetalhe_Altera)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();
BENCHMARK(AbreDetalhe_Novo)->Unit(benchmark::kMillisecond)->MinTime(0.4)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("forms_bench"));
    erp::bench::Inicializa(argc, argv);
    setUpData();
    erp::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PairedRatio("AbreDetalhe_Altera", "AbreConsulta", 1.0);
    reporter.PairedRatio("AbreDetalhe_Novo", "AbreConsulta", 1.0);
    erp::test::TestDatabase::instance().dropAll();
    return 0;
}
