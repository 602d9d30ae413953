// Nestorra's continuous forms, 88 lines of 165 columns at 8 lines per inch, 20 cpi, one job per
// invoice and as many sheets as its band needs (LeiauteFolhas.h):
//   - Nestorra's own: 25 band rows on the first sheet, 24 on the others; the amount in words in
//     full, four titles, the freight's ICMS line for a company of Mato Grosso do Sul, the
//     guideline list and the tax classifications four a line;
//   - Sorbeta's: its cells moved, 24 band rows on the first sheet, no amount in words, nine
//     titles in two columns, no freight line, no guideline list;
//   - Pirelto's: Nestorra's moved up the sheet, six titles, a blank line under the band, the
//     number once more in the additional data. Its band stops one line above the total boxes
//     (24 rows on the first sheet, 23 on the others), so the carry-out line stays off them.
// The invoices of companies 4 and 5 print on their plants' forms. The ICMS summary keeps clear of
// the observation of its row; the classification list starts below the summary's last row.
#include "FormulariosContinuo.h"
#include "LeiauteFolhas.h"
#include "LeiautesNestorra.h"
#include "LeiautesNotaSaida.h"

#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_Nota_Faturada.h"

namespace saida {
namespace {

constexpr Modelo kModeloContinuo{kPaginaContinuo, kContinuo, Trabalho::PorNota, 0, 0, true, 4};
constexpr Modelo kModeloSorbeta{kPaginaContinuo, kSorbeta.celulas(), Trabalho::PorNota, 0, 0, true, 9};
constexpr Modelo kModeloPirelto{kPaginaContinuo, kPirelto.celulas(), Trabalho::PorNota, 0, 0, true, 6};
constexpr RodapeFiscal kRodapeContinuo{71, 73, 77, 75};
constexpr RodapeFiscal kRodapeSorbeta{70, 0, 0, 72};
constexpr RodapeFiscal kRodapePirelto{68, 0, 0, 69};
constexpr Folhas kFolhasContinuo{52, kMascarasContinuo};
constexpr Folhas kFolhasSorbeta{51, kMascarasSorbeta};
constexpr Folhas kFolhasPirelto{50, kMascarasPirelto};

class LeiauteContinuo : public LeiauteFolhas {
public:
    using LeiauteFolhas::LeiauteFolhas;

protected:
    std::unique_ptr<LeiauteNotaSaida> Variante(qint64 empresa) override { return LeiautePlantaNestorra(p, empresa); }
};

// Nestorra's: a company of Mato Grosso do Sul prints the freight's ICMS in place of the CIF text.
class LeiauteNestorraContinuo final : public LeiauteContinuo {
public:
    using LeiauteContinuo::LeiauteContinuo;

protected:
    void LinhaFrete() override
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT /*PRG#6197*/ e.uf FROM erp_fis.empresa e WHERE e.codigo_empresa = :empresa"));
        q.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("uf"))->AsString().trimmed() != QLatin1String("MS"))
            return LeiauteContinuo::LinhaFrete();
        // Q_Frete of the invoice, as the freight box reads it.
        PreparaTotais();
        const double aliquota = AliquotaFrete();
        Poe("frete_ms_base_rotulo", QStringLiteral("Base Cálculo FRETE:"), linha);
        Poe("frete_ms_base", M("#,###,##0.00", V("FRETE")), linha);
        Poe("frete_ms_icms_rotulo", QStringLiteral("Valor ICMS Frete:"), linha);
        Poe("frete_ms_icms", M("##,##0.00", V("FRETE") * aliquota / 100), linha);
        Poe("frete_ms_aliquota_rotulo", QStringLiteral(" Aliq:"), linha);
        Poe("frete_ms_aliquota", M("##0.00", aliquota), linha);
    }
};

// Sorbeta's: no amount in words.
class LeiauteSorbeta final : public LeiauteContinuo {
public:
    using LeiauteContinuo::LeiauteContinuo;

protected:
    void Extenso() override {}
};

// Pirelto's: a blank line under the band, company 9's producer name, the number in the
// additional data.
class LeiautePirelto final : public LeiauteContinuo {
public:
    using LeiauteContinuo::LeiauteContinuo;

protected:
    void AposItens() override { ++linha; }
    QString NomeProdutor(qint64 empresa) const override
    {
        return empresa == 9 ? QStringLiteral("PENDRUSA IND. COM. ALIM. LTDA.") : LeiauteContinuo::NomeProdutor(empresa);
    }
    void Canhoto() override
    {
        LeiauteContinuo::Canhoto();
        Poe("numero_rodape", M("000000", numero));
    }
};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaNestorraContinuo(TF_Nota_Faturada **painel)
{
    saida::LeiauteNestorraContinuo(**painel, saida::kModeloContinuo, saida::kRodapeContinuo, saida::kFolhasContinuo).Executa();
}

void ImprimeNotaSaidaNestorraSorbeta(TF_Nota_Faturada **painel)
{
    saida::LeiauteSorbeta(**painel, saida::kModeloSorbeta, saida::kRodapeSorbeta, saida::kFolhasSorbeta).Executa();
}

void ImprimeNotaSaidaNestorraPirelto(TF_Nota_Faturada **painel)
{
    saida::LeiautePirelto(**painel, saida::kModeloPirelto, saida::kRodapePirelto, saida::kFolhasPirelto).Executa();
}
