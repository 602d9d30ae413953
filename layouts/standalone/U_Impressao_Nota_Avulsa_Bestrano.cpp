// Bestrano's stand-alone invoice on its continuous form, written without the text printer as
// the lines of a text file with the printer's control sequences (ESC "0", "2", "G", ESC DC2,
// ESC "H") and fields by fixed widths, sent as it is to the printer port PRN (no shell, no file
// of a fixed name). One invoice a run, under its own number: its item, discount and instalment
// rows twelve to a form of 36 lines; a full form ends with the carried subtotal, the next
// repeats the header (the postal code 9 columns further right) and opens with it. The invoice is
// marked printed once the bytes reached the port.
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

#include "Celulas.h"
#include "Charset.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "PrintOutput.h"
#include "TDatabase.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "Trabalho.h"
#include "U_ERP_Texto.h"

namespace avulsa {
namespace {

// The customer's own registration (no rural property, no rule for customers abroad).
const char *const kNota = R"(SELECT n.sequencial_nota_saida, n.nota_saida, n.data_emissao, n.valor_total, n.observacoes_corpo,
       coalesce(erp_ven.codigo_natureza(n.sequencial_nota_saida),
                (SELECT string_agg(DISTINCT erp_ven.texto_cfop(i.codigo_natureza_operacao), '/') FROM erp_mat.item_nota_servico i
                  WHERE i.sequencial_nota_saida = n.sequencial_nota_saida)) AS codigo_natureza_operacao,
       c.razao_social, concat(c.endereco, ' ', c.numero) AS endereco, c.bairro, c.cidade, c.uf, c.cep, c.cgc,
       c.inscricao_estadual, c.tipo_pessoa
  FROM erp_mat.nota_saida n JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
 WHERE n.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 0) AND n.origem = 'M'
 ORDER BY n.sequencial_nota_saida)";

// The rows of the body: items (I), discounts (D), instalments (T, one per due date and value).
const char *const kLinhas = R"(SELECT 1 AS parte, i.sequencial_item_nota_servico AS chave, NULL::date AS vencimento, 'I' AS tipo,
       i.descricao, i.quantidade, i.valor_unitario, i.valor_total
  FROM erp_mat.item_nota_servico i WHERE i.sequencial_nota_saida = :nota
UNION ALL
SELECT 2, d.id_nota_saida_desconto, NULL, 'D', %1, 0, d.percentual, d.valor
  FROM erp_mat.nota_saida_desconto d WHERE d.sequencial_nota_saida = :nota
UNION ALL
SELECT 3, 0, t.data_vencimento, 'T', CASE WHEN t.data_vencimento IS NULL THEN 'C/APRES' ELSE to_char(t.data_vencimento, 'DD/MM/YYYY') END,
       0, coalesce(t.valor, 0), 0
  FROM erp_fin.titulo_receber t WHERE t.sequencial_nota_saida = :nota GROUP BY t.data_vencimento, t.valor
 ORDER BY 1, 2, 3 NULLS LAST, 7)";

constexpr int kLinhasPorFolha = 12;

class TextoBestrano {
public:
    TextoBestrano(TQuery &nota, TAcentuacao acentuacao) : n(nota), acentuacao(acentuacao) {}

    QByteArray Escreve()
    {
        TQuery linhas;
        linhas.SQL.SetText(QString::fromLatin1(kLinhas).arg(QLatin1String(kDescricaoDesconto)));
        linhas.ParamByName(QStringLiteral("nota"))->SetAsLargeInt(n.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
        linhas.Open();
        int folhasRestantes = (linhas.RecordCount() + kLinhasPorFolha - 1) / kLinhasPorFolha;
        Cabecalho(false);
        int contador = 21, naFolha = 0;
        double subtotal = 0;
        bool transporta = false, primeiroVencimento = true;
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            if (transporta && subtotal != 0) {
                Linha(Brancos(7) + QStringLiteral("DE TRANSPORTE") + Brancos(40) + Direita(M("##,###,##0.00", subtotal), 12));
                subtotal = 0;
                transporta = false;
                ++naFolha;
            }
            ++naFolha;
            const QString tipo = S(linhas, "TIPO");
            if (tipo == QLatin1String("I")) {
                Linha(Brancos(1) + Direita(M("#,###,##0", V(linhas, "QUANTIDADE")), 8) + Brancos(1) + Esquerda(S(linhas, "DESCRICAO"), 38) +
                      Brancos(1) + Direita(M("##,###,##0.0000", V(linhas, "VALOR_UNITARIO")), 9) + Brancos(2) +
                      Direita(M("#,###,##0.00", V(linhas, "VALOR_TOTAL")), 10));
                subtotal += V(linhas, "VALOR_TOTAL");
            } else if (tipo == QLatin1String("D")) {
                Linha(Brancos(2) +
                      Esquerda(S(linhas, "DESCRICAO") + QStringLiteral(" (") + Direita(M("##0.00%", V(linhas, "VALOR_UNITARIO")), 7) +
                                   QStringLiteral(" )"),
                               40) +
                      Brancos(16) + Direita(M("##,###,##0.00", V(linhas, "VALOR_TOTAL")), 12));
            } else {
                if (primeiroVencimento) {
                    Linha(Brancos(12) + QStringLiteral("VENCIMENTO(s):"));
                    ++naFolha;
                    ++contador;
                    primeiroVencimento = false;
                }
                Linha(Brancos(13) + S(linhas, "DESCRICAO") + QStringLiteral("  -  ") + Direita(M("##,###,##0.00", V(linhas, "VALOR_UNITARIO")), 12));
            }
            if (naFolha == kLinhasPorFolha) {
                transporta = true;
                Linha(QStringLiteral("\x1b\x12") + Brancos(5) + QStringLiteral("A TRANSPORTAR") + Brancos(40) +
                          Direita(M("##,###,##0.00", subtotal), 12),
                      2);
                if (folhasRestantes != 0) {
                    Vazias(7);
                    Cabecalho(true);
                    contador = 21;  // one more below: the line the carried amount opens with
                    --folhasRestantes;
                    naFolha = 0;
                }
            }
            ++contador;
        }
        for (; contador <= 34; ++contador)
            Linha({});
        const QString observacao = JuntaLinhas(S(n, "OBSERVACOES_CORPO"));
        const QString total12 = Direita(M("#,###,##0.00", V(n, "VALOR_TOTAL")), 12);
        if (!observacao.isEmpty()) {
            Linha(Brancos(1) + observacao.left(55));
            Linha(Brancos(1) + Esquerda(observacao.mid(55, 55), 55));
            Linha(Brancos(1) + Esquerda(observacao.mid(110, 55), 55) + Brancos(1) + total12);
        } else {
            Vazias(2);
            Linha(Brancos(58) + total12);
        }
        for (contador += 6; contador <= 43; ++contador)
            Linha({});
        return bytes;
    }

private:
    void Cabecalho(bool continuacao)
    {
        Linha(QStringLiteral("\x1b" "0"), 2);
        Linha(QStringLiteral("\x1b" "2"), 2);
        Linha(QStringLiteral("\x1b" "G"), 2);
        Linha(QStringLiteral("\x1b\x12") + Brancos(69) + Direita(M("#######0", V(n, "NOTA_SAIDA")), 8), 2);
        Linha(QStringLiteral("\x1b" "H"), 2);
        Linha({});
        Linha(Brancos(60) + Esquerda(S(n, "CODIGO_NATUREZA_OPERACAO"), 7));
        Linha(Brancos(60) + LeiauteNotaAvulsa::D(n, "DATA_EMISSAO"));
        Vazias(2);
        Linha(Brancos(8) + Esquerda(S(n, "RAZAO_SOCIAL"), 44) + Brancos(continuacao ? 13 : 4) + S(n, "CEP"));
        Linha(Brancos(8) + Esquerda(S(n, "ENDERECO"), 35) + Brancos(13) + Esquerda(S(n, "BAIRRO"), 17));
        Linha(Brancos(8) + Esquerda(S(n, "CIDADE"), 27) + Brancos(21) + S(n, "UF"));
        Linha(Brancos(8) + Esquerda(saida::DocumentoPorTipo(S(n, "TIPO_PESSOA"), S(n, "CGC")), 23) + Brancos(24) +
              Esquerda(S(n, "INSCRICAO_ESTADUAL"), 16));
        Vazias(2);
    }

    // A line of the file: its first `controle` characters (the printer's sequences) as they are,
    // the rest as the printer prints text (no control character from the database).
    void Linha(const QString &texto, int controle = 0)
    {
        bytes += texto.left(controle).toLatin1() + erp::print::encodeForPrinter(texto.mid(controle), acentuacao) + "\r\n";
    }
    void Vazias(int n)
    {
        for (int i = 0; i < n; ++i)
            Linha({});
    }
    static QString Brancos(int n) { return QString(n, QLatin1Char(' ')); }
    static QString Direita(const QString &t, int n) { return LeiauteNotaAvulsa::AlinhaDireita(t, n); }
    static QString Esquerda(const QString &t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }
    static QString S(TQuery &q, const char *campo) { return LeiauteNotaAvulsa::S(q, campo); }
    static double V(TQuery &q, const char *campo) { return LeiauteNotaAvulsa::V(q, campo); }
    static QString M(const char *mascara, double valor) { return LeiauteNotaAvulsa::M(mascara, valor); }

    TQuery &n;
    TAcentuacao acentuacao;
    QByteArray bytes;
};

}  // namespace
}  // namespace avulsa

// One invoice a run: a list of more than one is refused (the form takes one invoice at a time).
// The bytes go to the port first; only then is the invoice marked printed, in a transaction.
void ImprimeNotaAvulsaBestrano(QObject *, TRDprint *printer)
{
    TQuery nota;
    nota.SQL.SetText(QString::fromLatin1(avulsa::kNota));
    nota.Open();
    if (nota.Eof())
        return;
    if (nota.RecordCount() > 1) {
        MessageDlg(QStringLiteral("Este formulário imprime uma nota por vez: selecione apenas uma nota."), mtInformation, {mbOK});
        Abort();
    }
    const QByteArray bytes = avulsa::TextoBestrano(nota, printer ? printer->Acentuacao : TAcentuacao::Transliterate).Escreve();
    erp::print::sendRawToPort(QStringLiteral("PRN"), bytes);
    TTransactionScope transacao(leiaute::Banco());
    TQuery marca;
    marca.SQL.SetText(QStringLiteral("UPDATE erp_mat.nota_saida SET situacao = 'I' WHERE sequencial_nota_saida = :nota"));
    marca.ParamByName(QStringLiteral("nota"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
    marca.ExecSQL();
    transacao.Commit();
}
