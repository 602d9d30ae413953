#include "LeiauteDuplicata.h"

#include "Charset.h"
#include "Dialogs.h"
#include "DateTime.h"
#include "Format.h"
#include "LinhasTexto.h"
#include "PrintOutput.h"
#include "Rotinas.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

#include <string>

namespace duplicatas {

namespace {

const QString kChave0 = QStringLiteral("\nand nf.sequencial_nota_saida in ( SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 0)"
                                       "\norder by nf.nota_saida, numero_titulo");

QString Texto(TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo))->AsString(); }

QString Valor(TQuery &q, Campo c, const QStringList &extenso)
{
    switch (c) {
    case Campo::Nenhum: return {};
    case Campo::Emissao: return Data(q.FieldByName(QStringLiteral("data_emissao")));
    case Campo::Nota: return FormatFloat(QStringLiteral("000000"), q.FieldByName(QStringLiteral("nota_saida"))->AsFloat());
    case Campo::Valor: return FormatFloat(QStringLiteral("###,###,##0.00"), q.FieldByName(QStringLiteral("valor"))->AsFloat());
    case Campo::Titulo: return Texto(q, "numero_titulo");
    case Campo::Vencimento: return Data(q.FieldByName(QStringLiteral("data_vencimento")));
    case Campo::RazaoSocial: return Texto(q, "razao_social");
    case Campo::Endereco: return Texto(q, "endereco");
    case Campo::Cidade: return Texto(q, "descricao");
    case Campo::CidadeAparada: return TiraEspacos(Texto(q, "descricao"));
    case Campo::Traco: return QStringLiteral(" - ");
    case Campo::Uf: return Texto(q, "uf");
    case Campo::Cep: return Texto(q, "cep");
    case Campo::Cgc: return Texto(q, "cgc");
    case Campo::Inscricao: return Texto(q, "inscricao_estadual");
    case Campo::Bairro: return Texto(q, "bairro");
    case Campo::Extenso1: return extenso.value(0);
    case Campo::Extenso2: return extenso.value(1);
    case Campo::Extenso3: return extenso.value(2);
    }
    return {};
}

}  // namespace

bool RomaneioMarchant(TF_Nota_Faturada &p)
{
    p.Q_VerificaMarchant.Close();
    p.Q_VerificaMarchant.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsFloat(p.Q_Nota_Fiscal.Active() && !p.Q_Nota_Fiscal.IsEmpty()
                         ? p.Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()
                         : 0);
    p.Q_VerificaMarchant.Open();
    return p.Q_VerificaMarchant.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0;
}

void AbreSelecaoChave0(TF_Nota_Faturada &p, const QString &base)
{
    p.Q_Impressao_Duplicata.Close();
    p.Q_Impressao_Duplicata.SQL.SetText(base + kChave0);
    p.Q_Impressao_Duplicata.Open();
}

void AbreSelecaoDoPainel(TF_Nota_Faturada &p)
{
    AbreSelecaoChave0(p, p.sql_impressao_duplicata);
    if (!p.Q_Impressao_Duplicata.IsEmpty() || !RomaneioMarchant(p))
        return;
    p.sql_impressao_duplicata = p.Q_DuplicataSemTitulo.SQL.Text();
    AbreSelecaoChave0(p, p.sql_impressao_duplicata);
}

QString MaiusculasAZ(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

QStringList PedacosExtenso(const QString &extenso)
{
    return {MaiusculasAZ(extenso.mid(0, 90)), MaiusculasAZ(extenso.mid(90, 90)), MaiusculasAZ(extenso.mid(180, 90))};
}

QStringList PedacosExtensoAsteriscos(const QString &extenso)
{
    const QString texto = TiraEspacos(extenso + QLatin1Char(' ') + QString(135, QLatin1Char('*')));
    QStringList r;
    for (int i = 0; i < 3; ++i)
        r << MaiusculasAZ(RetiraCaracteresEspeciais(texto.mid(43 * i, 43)));
    return r;
}

QStringList BlocoTexto(TQuery &q, std::span<const LinhaTexto> formulario, const QStringList &extenso)
{
    QStringList bloco(kLinhasBloco);
    bloco[0] = QStringLiteral("\x1b\x0f");
    for (const LinhaTexto &l : formulario) {
        QString texto;
        for (const Trecho &t : l.trechos) {
            if (t.campo == Campo::Nenhum)
                break;
            const QString v = Valor(q, t.campo, extenso);
            texto += QString(t.brancos, QLatin1Char(' '))
                     + (t.largura > 0 ? TiraEspacos(v).leftJustified(t.largura, QLatin1Char(' '), true) : v);
        }
        bloco[l.linha - 1] = texto;
    }
    return bloco;
}

void ImprimeTexto(TF_Nota_Faturada &p, std::span<const LinhaTexto> formulario, bool marca)
{
    saida::TextoImpressora bytes(p.RDPrintDup->Acentuacao);
    QList<qint64> titulos;
    TQuery &q = p.Q_Impressao_Duplicata;
    // The blocks are shown first, one a page of the panel's duplicata printer in condensed print,
    // and go to the port when the clerk prints them from the preview.
    TRDprint &previa = *p.RDPrintDup;
    previa.Abrir();
    bool linhas = false;
    for (q.First(); !q.Eof(); q.Next()) {
        const QStringList pedacos = ExtensoNoPainel(p, q.FieldByName(QStringLiteral("valor"))->AsFloat(), PedacosExtenso);
        const QStringList bloco = BlocoTexto(q, formulario, pedacos);
        // The switch to condensed print goes as it is; the text of the fields as the duplicata
        // printer prints it (database text can carry no printer command).
        bytes.Linha(bloco.first(), int(bloco.first().size()));
        if (linhas)
            previa.Novapagina();
        linhas = true;
        for (qsizetype i = 1; i < bloco.size(); ++i) {
            bytes.Linha(bloco.at(i));
            if (!bloco.at(i).isEmpty())
                previa.ImpF(int(i) + 1, 1, bloco.at(i), {TEstilo::comp17});
        }
        if (marca) {
            // The statement of invoices without titles has no title key: nothing to mark.
            TField *titulo = q.FindField(QStringLiteral("sequencial_titulo_receber"));
            if (titulo && !titulo->IsNull())
                titulos << titulo->AsLargeInt();
        }
    }
    bytes.Linha(QStringLiteral("\x1b\x12"), 2);
    // An empty selection (invoices without titles) prints nothing: the clerk is told so, and not
    // even the printer's control codes go to the port.
    if (!linhas) {
        previa.Abortar();
        MessageDlg(QStringLiteral("Não há duplicatas para imprimir."), mtInformation, {mbOK});
        return;
    }
    if (!previa.FecharNaPrevia())
        return;  // closed without printing: nothing sent, nothing marked
    erp::print::sendRawToPort(QStringLiteral("PRN"), bytes.Bytes());
    if (marca)
        MarcaImpressas(titulos);
    MessageDlg(QStringLiteral("Duplicatas impressas."), mtInformation, {mbOK});
}

void MarcaImpressas(const QList<qint64> &titulos)
{
    if (titulos.isEmpty())
        return;
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    db->StartTransaction();
    try {
        TQuery u;
        u.SQL.SetText(QStringLiteral("UPDATE erp_fin.titulo_receber tr\n"
                                     "SET situacao_duplicata = 'I'\n"
                                     "WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber\n"
                                     "AND tr.situacao_duplicata = 'G'"));
        for (qint64 t : titulos) {
            if (t == 0)
                continue;
            u.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsLargeInt(t);
            u.ExecSQL();
        }
        db->Commit();
    } catch (...) {
        db->Rollback();
        throw;
    }
}

void PoeExtenso(TRDprint &rd, std::span<const saida::Celula> tabela, const TF_Nota_Faturada &p)
{
    Poe(rd, CelulaDoFormulario(tabela, "extenso1"), p.texto1);
    Poe(rd, CelulaDoFormulario(tabela, "extenso2"), p.texto2);
    Poe(rd, CelulaDoFormulario(tabela, "extenso3"), p.texto3);
}

QString DataExtenso(double data)
{
    return FormatDateTime(QStringLiteral("dd"), data) + QStringLiteral(" DE ") + MaiusculasAZ(NomeMes(MonthOf(data)))
           + QStringLiteral(" DE ") + FormatDateTime(QStringLiteral("yyyy"), data);
}

QString Documento(const QString &cgc, const QString &tipoPessoa)
{
    QString d = cgc;
    return tipoPessoa == QLatin1String("J") ? FormataCNPJ(d) : FormataCPF(d);
}

QStringList ExtensoNoPainel(TF_Nota_Faturada &p, double valor, QStringList (*pedacos)(const QString &))
{
    p.Extenso1.SetValue(valor);
    p.extenso = p.Extenso1.Text();
    const QStringList r = pedacos(p.extenso);
    p.texto1 = r.at(0);
    p.texto2 = r.at(1);
    p.texto3 = r.at(2);
    return r;
}

QString Data(TField *f) { return f->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime()); }

QString VencimentoImpresso(TQuery &q)
{
    const QString vencimento = Data(q.FieldByName(QStringLiteral("data_vencimento")));
    return Data(q.FieldByName(QStringLiteral("data_emissao"))) == vencimento ? QStringLiteral("C/Apresen.") : vencimento;
}

}  // namespace duplicatas
