// Wendralo's itemised sanitary certificate: 44 lines of 142 columns at 6 lines per inch and
// 17 cpi (the print form's design), 12 item lines a page from line 11, the closing block under
// the items of every page with that page's totals, "CONTINUA..." beside the last item of a page
// that goes on; after the items a line of asterisks and up to three observation lines.
#include "LeiauteCertificado.h"
#include "LeiautesCertificado.h"

#include "DateTime.h"
#include "Format.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_NumEdit.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace certificado {
namespace {

using A = Alinha;
constexpr Pagina kPaginaWendralo{44, 142, TLPP::Seis, TFonteTamanho::S17cpp};
constexpr int kPrimeiraLinha = 11, kItensPagina = 12, kPedacosObservacao = 3;

// Item band (group 1: item lines and the continuation mark beside the last one; group 2 the
// asterisk line; group 3 the observation), closing block from line 24. Nothing ends past
// column 135.
constexpr Celula kWendralo[] = {
    {"descricao", 11, 12, 9, 66, Comp17, A::Esquerda, 1},
    {"peso", 11, 12, 76, 15, Comp17, A::Direita, 1},
    {"quantidade", 11, 12, 97, 10, Comp17, A::Direita, 1},
    {"volume", 11, 12, 110, 10, Comp17, A::Esquerda, 1},
    {"continua", 11, 12, 124, 11, Comp17, A::Esquerda, 1},
    {"asteriscos", 11, 12, 9, 73, Normal, A::Esquerda, 2},
    {"observacao", 11, 12, 9, 126, Comp17, A::Esquerda, 3},
    {"notas", 24, 1, 22, 22, Comp17},
    {"serie", 24, 1, 52, 3, Comp17},
    {"peso_total", 24, 1, 76, 15, Comp17, A::Direita},
    {"quantidade_total", 24, 1, 97, 10, Comp17, A::Direita},
    {"temperatura", 24, 1, 116, 15, Comp17},
    {"remetente", 26, 1, 86, 50, Comp17},
    {"consignatario", 27, 1, 86, 50, Comp17},
    {"embarcador", 28, 1, 86, 50, Comp17},
    {"transporte", 29, 1, 29, 50, Comp17},
    {"destino", 29, 1, 86, 50, Comp17},
    {"hora_lacre", 30, 1, 30, 8, Comp17},
    {"lacre", 30, 1, 86, 50, Comp17},
    {"vias", 31, 1, 61, 4, Comp17},
    {"dia", 34, 1, 76, 2, Normal},
    {"mes", 34, 1, 86, 9, Normal},
    {"ano", 34, 1, 126, 2, Normal},
};
static_assert(valido(kPaginaWendralo, kWendralo));

class Wendralo {
public:
    explicit Wendralo(TF_Rel_Nota_Avulsa_Certificado_Inspecao &f) : f(f) {}

    void Executa()
    {
        TDataSet &q = f.Q_Relatorio;
        q.First();
        consignatario = Texto("CONSIGNATARIO");
        f.Consignatario_Ini = consignatario;
        f.Destino_Ini = Texto("DESTINO");
        Remetentes();

        int lin = kPrimeiraLinha, ultima = kPrimeiraLinha;
        while (!q.Eof()) {
            if (lin - kPrimeiraLinha == kItensPagina)
                lin = Quebra(ultima);
            Imp("descricao", lin, Texto("DESCRICAO"));
            Imp("peso", lin, FormatFloat(QStringLiteral(",0.000"), Numero("PESO")));
            Imp("quantidade", lin, FormatFloat(QStringLiteral(",0.00"), Numero("QUANTIDADE")));
            Imp("volume", lin, Texto("NATUREZA_VOLUME"));
            quantidade += Numero("QUANTIDADE");
            peso += Numero("PESO");
            q.Next();
            ultima = lin++;
            f.VerificaDiversos();
        }
        // The line that closes the items, unless a full page has no observation to follow.
        const QStringList pedacos = Pedacos(f.Memo1->Text(), 126).mid(0, kPedacosObservacao);
        if (!f.Memo1->Text().isEmpty() || lin - kPrimeiraLinha < kItensPagina) {
            if (lin - kPrimeiraLinha == kItensPagina)
                lin = Quebra(ultima);
            if (lin != kPrimeiraLinha)
                Imp("asteriscos", lin++, QString(73, QLatin1Char('*')));
        }
        for (const QString &p : pedacos) {
            if (lin - kPrimeiraLinha == kItensPagina)
                lin = Quebra(ultima);
            Imp("observacao", lin++, p);
        }
        Bloco();
    }

private:
    QString Texto(const char *coluna) const { return f.Q_Relatorio.FieldByName(QString::fromLatin1(coluna))->AsString(); }
    double Numero(const char *coluna) const { return f.Q_Relatorio.FieldByName(QString::fromLatin1(coluna))->AsFloat(); }
    void Imp(std::string_view nome, int linha, const QString &texto)
    {
        ImprimeCelula(f.RDprint1, Achar(kWendralo, nome), linha, texto);
    }
    void Imp(std::string_view nome, const QString &texto) { Imp(nome, Achar(kWendralo, nome).linha, texto); }

    // The plant of company 3 ("HOSTRAVA") ships under Wendralo's name and sends under its own.
    void Remetentes()
    {
        remetente = Texto("REMETENTE");
        embarcador = Texto("EMBARCADOR");
        if (remetente != QLatin1String("HOSTRAVA"))
            return;
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT RAZAO_SOCIAL FROM ERP_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"));
        q.Open();
        remetente = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
        embarcador = QStringLiteral("FRIGORIFICO WENDRALO LTDA");
    }

    // A full page: its closing block, the mark beside its last item, and the next page.
    int Quebra(int ultima)
    {
        Bloco();
        Imp("continua", ultima, QStringLiteral("CONTINUA..."));
        f.RDprint1.Novapagina();
        peso = quantidade = 0;
        return kPrimeiraLinha;
    }

    void Bloco()
    {
        const TDateTime hoje = Date();
        Imp("notas", Texto("NOTAS"));
        Imp("serie", f.edSerie->Text());
        Imp("peso_total", FormatFloat(QStringLiteral(",0.000"), peso));
        Imp("quantidade_total", FormatFloat(QStringLiteral(",0.00"), quantidade));
        Imp("temperatura", f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text());
        Imp("remetente", remetente);
        Imp("consignatario", f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario);
        Imp("embarcador", embarcador);
        Imp("transporte", f.edMeioTransporte->Text() + QStringLiteral(" - ") + f.edPlaca->Text());
        Imp("destino", f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Texto("DESTINO"));
        Imp("hora_lacre", HoraLacre());
        Imp("lacre", f.edNumeroLacre->Text());
        Imp("vias", FormatFloat(QStringLiteral("00"), f.edVias->Value()));
        Imp("dia", FormatDateTime(QStringLiteral("dd"), hoje));
        Imp("mes", NomeMes(MonthOf(hoje)));
        Imp("ano", FormatDateTime(QStringLiteral("yy"), hoje));
    }

    // The seal time in the long time format, also when none was entered.
    QString HoraLacre() const
    {
        const QStringList partes = f.AdrockDateTimeEdit3->Text().split(QLatin1Char(':'));
        const int h = partes.value(0).trimmed().toInt(), m = partes.value(1).trimmed().toInt();
        return TimeToStr(h < 24 && m < 60 ? EncodeTime(h, m, 0, 0) : 0);
    }

    TF_Rel_Nota_Avulsa_Certificado_Inspecao &f;
    double peso = 0, quantidade = 0;
    QString consignatario, remetente, embarcador;
};

}  // namespace
}  // namespace certificado

void ImprimeCertificadoSanitarioWendralo(TF_Rel_Nota_Avulsa_Certificado_Inspecao **form)
{
    certificado::Wendralo(**form).Executa();
}
