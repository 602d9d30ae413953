#include "U_Impressao_Boletos_Formulario.h"

#include "Format.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Consultas.h"

#include <functional>

namespace {

using enum TEstilo;

QString txt(TQuery &q, const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); }
double num(TQuery &q, const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsFloat(); }
QString numero(double v) { return Format(QStringLiteral("%n"), {v}); }
QString moeda(double v) { return Format(QStringLiteral("%m"), {v}); }
QString inteiro(double v) { return FormatFloat(QStringLiteral("#,##0"), v); }

// Prints `t` so that its last character stands at column `fim`.
void direita(TRDprint &rd, int linha, int fim, const QString &t, TEstilos e = {})
{
    if (e.empty())
        rd.Imp(linha, fim + 1 - int(t.size()), t);
    else
        rd.ImpF(linha, fim + 1 - int(t.size()), t, e);
}

void paginaBancaria(TRDprint &rd)
{
    rd.FonteTamanhoPadrao = TFonteTamanho::S12cpp;
    rd.TamanhoQteColunas = 82;
    rd.TamanhoQteLinhas = 24;
}

// The run every layout shares: number, mark and commit each title, one page per title.
void executa(TQuery &titulos, TRDprint &rd, const std::function<void()> &configura,
             const std::function<void(double numero)> &boleto)
{
    if (!titulos.Active())
        titulos.Open();
    double numeroBoleto = titulos.FieldByName(QStringLiteral("numero_primeiro_boleto"))->AsFloat();
    titulos.First();
    configura();
    rd.Abrir();
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    while (!titulos.Eof()) {
        boleto(numeroBoleto);
        // The title's number and printed state are kept at once. Inside a transaction of the
        // caller this is a savepoint released here, never a commit of the caller's work.
        db->StartTransaction();
        try {
            TQuery q;
            q.SQL.Add(QStringLiteral("update ERP_FIN.TITULO_RECEBER"));
            q.SQL.Add(QStringLiteral("set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'"));
            q.SQL.Add(QStringLiteral("where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
            q.ParamByName(QStringLiteral("numero_titulo_banco"))->SetAsFloat(numeroBoleto);
            q.ParamByName(QStringLiteral("sequencial_titulo_receber"))
                ->SetAsFloat(titulos.FieldByName(QStringLiteral("sequencial_titulo_receber"))->AsFloat());
            q.ExecSQL();
            db->Commit();
        } catch (...) {
            db->Rollback();
            throw;
        }
        titulos.Next();
        numeroBoleto += 1;
        if (titulos.Eof())
            break;
        rd.Novapagina();
    }
    rd.Setup();
    rd.Fechar();
}

// "Nota Fiscal: " and the title's invoice observations joined by "/"; empty when the
// cooperative code is not positive or the title has none.
QString observacaoNotas(TQuery &titulos)
{
    const QVariant cooperativa = RetornaConfiguracao(QStringLiteral("CODIGO_COOPERATIVA"));
    if (cooperativa.isNull() || cooperativa.toDouble() <= 0)
        return {};
    TQuery q;
    q.SQL.Add(QStringLiteral("Select Observacao2 from Erp_Fin.Titulo_Receber_Observacao "));
    q.SQL.Add(QStringLiteral(" where sequencial_titulo_receber = :seq "));
    q.ParamByName(QStringLiteral("seq"))
        ->SetAsInteger(titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger());
    q.Open();
    QString texto;
    for (q.First(); !q.Eof(); q.Next())
        texto += (texto.isEmpty() ? QStringLiteral("Nota Fiscal: ") : QStringLiteral("/")) +
                 q.FieldByName(QStringLiteral("Observacao2"))->AsString();
    return texto;
}

}  // namespace

void ImprimeBoletoQuelvar(TQuery *titulos, TRDprint *rdprint)
{
    TQuery &t = *titulos;
    TRDprint &rd = *rdprint;
    executa(t, rd, [] {}, [&](double) {
        rd.Imp(2, 2, txt(t, "CIDADE"));
        rd.Imp(2, 62, txt(t, "DATA_VENCIMENTO"));
        rd.Imp(6, 2, txt(t, "DATA_EMISSAO"));
        rd.Imp(6, 14, txt(t, "NUMERO_TITULO"));
        rd.Imp(6, 30, QStringLiteral("DUPL."));
        rd.Imp(6, 39, QStringLiteral("N"));
        rd.Imp(9, 36, moeda(num(t, "VALOR") * num(t, "MORA")));
        direita(rd, 7, 71, numero(num(t, "VALOR")));
        rd.Imp(11, 2, QStringLiteral("PROTESTAR APOS 03 DIAS DO VENCIMENTO"));
        rd.Imp(12, 2, QStringLiteral("NAO EFETUAR DEPOSITOS"));
        rd.Imp(16, 9, txt(t, "NOME_CGC_CLIENTE"));
        rd.Imp(17, 9, txt(t, "ENDERECO") + QStringLiteral(" - ") + txt(t, "BAIRRO"));
        rd.Imp(18, 9, txt(t, "CEP") + QStringLiteral(" - ") + txt(t, "CIDADE"));
    });
}

void ImprimeBoletosNotaSaidaBancoDoBrasil(TQuery *titulos, TRDprint *rdprint)
{
    TQuery &t = *titulos;
    TRDprint &rd = *rdprint;
    executa(t, rd, [&] { paginaBancaria(rd); }, [&](double n) {
        rd.ImpF(2, 67, txt(t, "DATA_VENCIMENTO"), {negrito, comp12});
        rd.Imp(5, 2, txt(t, "DATA_EMISSAO"));
        rd.Imp(5, 14, txt(t, "NUMERO_TITULO"));
        rd.Imp(5, 38, QStringLiteral("DM"));
        rd.Imp(5, 47, QStringLiteral("N"));
        rd.Imp(5, 51, txt(t, "DATA_EMISSAO"));
        direita(rd, 6, 80, numero(num(t, "VALOR")));
        rd.Imp(8, 2, inteiro(n));
        rd.Imp(9, 2, QStringLiteral("Permanencia por dia: ") + moeda(num(t, "MORA_DIARIA")));
        rd.Imp(10, 2, QStringLiteral("Apos o vencimento pagar somente no Banco do Brasil."));
        rd.Imp(11, 2, QStringLiteral("CNPJ cedente : ") + txt(t, "CNPJ"));
        rd.Imp(12, 2, QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"));
        rd.Imp(15, 6, txt(t, "NOME_CGC_CLIENTE"));
        rd.Imp(16, 6, txt(t, "ENDERECO") + QStringLiteral(" - ") + txt(t, "BAIRRO"));
        rd.Imp(17, 6, txt(t, "CEP") + QStringLiteral(" - ") + txt(t, "CIDADE"));
        direita(rd, 17, 80, txt(t, "CODIGO_CLIENTE_REPRESENTANTE"));
    });
}

void ImprimeBoletosNotaSaidaBradesco(TQuery *titulos, TRDprint *rdprint)
{
    TQuery &t = *titulos;
    TRDprint &rd = *rdprint;
    executa(t, rd, [&] { paginaBancaria(rd); }, [&](double n) {
        rd.Imp(2, 1, txt(t, "CIDADE"));
        rd.ImpF(1, 68, txt(t, "DATA_VENCIMENTO"), {negrito, comp12});
        rd.Imp(5, 1, txt(t, "DATA_EMISSAO"));
        rd.Imp(5, 13, txt(t, "NUMERO_TITULO"));
        rd.Imp(5, 43, txt(t, "DATA_EMISSAO"));
        rd.Imp(8, 1, moeda(num(t, "VALOR_DESCONTO")));
        rd.Imp(8, 23, txt(t, "DATA_DESCONTO"));
        rd.Imp(8, 35, moeda(num(t, "MORA_DIARIA")));
        direita(rd, 6, 77, numero(num(t, "VALOR")));
        rd.Imp(10, 1, inteiro(n));
        rd.Imp(11, 1, QStringLiteral("CNPJ cedente: ") + txt(t, "CNPJ"));
        rd.Imp(12, 1, QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"));
        if (num(t, "VALOR_MINIMO_BOLETO") > num(t, "VALOR"))
            rd.Imp(13, 1, QStringLiteral("Taxa Adicional: ") + FormatFloat(QStringLiteral("###,##0.00"), num(t, "TAXA_ADICIONAL")));
        rd.Imp(14, 1, txt(t, "observacao_especie"));
        rd.Imp(15, 5, txt(t, "RAZAO_SOCIAL") + QStringLiteral(" - ") + txt(t, "CNPJ_CLIENTE"));
        rd.Imp(16, 5, txt(t, "ENDERECO") + QStringLiteral(" - ") + txt(t, "BAIRRO"));
        rd.Imp(17, 5, txt(t, "CEP") + QStringLiteral(" - ") + txt(t, "CIDADE") + QStringLiteral(" - ") + txt(t, "UF"));
        direita(rd, 17, 77, txt(t, "CODIGO_CLIENTE") + QStringLiteral("/") + txt(t, "CODIGO_REPRESENTANTE"));
    });
}

void ImprimeBoletosNotaSaidaCredinosp(TQuery *titulos, TRDprint *rdprint)
{
    TQuery &t = *titulos;
    TRDprint &rd = *rdprint;
    executa(t, rd, [&] {
        rd.FonteTamanhoPadrao = TFonteTamanho::S12cpp;
        rd.TamanhoQteColunas = 82;
        rd.TamanhoQteLinhas = 32;
        rd.TamanhoQteLPP = TLPP::Oito;
    }, [&](double) {
        rd.ImpF(3, 62, txt(t, "DATA_VENCIMENTO"), {negrito, comp12});
        rd.Imp(7, 1, txt(t, "DATA_EMISSAO"));
        rd.Imp(7, 13, txt(t, "NUMERO_TITULO"));
        rd.ImpF(7, 44, txt(t, "DATA_EMISSAO"), {comp17});
        direita(rd, 9, 69, numero(num(t, "VALOR")));
        rd.ImpF(12, 1, QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"), {comp12});
        rd.ImpF(13, 1, QStringLiteral("DE 5% AO MES"), {comp12});
        const QString obs = observacaoNotas(t);
        if (!obs.isEmpty()) {
            rd.ImpF(15, 1, obs.mid(0, 55), {comp20});
            rd.ImpF(16, 1, obs.mid(55, 111), {comp20});
        }
        rd.ImpF(21, 3, txt(t, "RAZAO_SOCIAL") + QStringLiteral(" - ") + txt(t, "CNPJ_CLIENTE"), {comp20});
        rd.ImpF(22, 3, txt(t, "ENDERECO") + QStringLiteral(" - ") + txt(t, "BAIRRO"), {comp20});
        rd.ImpF(23, 3, txt(t, "CEP") + QStringLiteral(" - ") + txt(t, "CIDADE") + QStringLiteral(" - ") + txt(t, "UF"), {comp20});
    });
}

void ImprimeBoletosNotaSaidaReal(TQuery *titulos, TRDprint *rdprint)
{
    TQuery &t = *titulos;
    TRDprint &rd = *rdprint;
    executa(t, rd, [&] { paginaBancaria(rd); }, [&](double) {
        rd.Imp(2, 1, txt(t, "CIDADE"));
        rd.ImpF(2, 68, txt(t, "DATA_VENCIMENTO"), {negrito, comp12});
        rd.Imp(6, 1, txt(t, "DATA_EMISSAO"));
        rd.Imp(6, 13, txt(t, "NUMERO_TITULO"));
        rd.Imp(6, 47, txt(t, "DATA_EMISSAO"));
        direita(rd, 7, 77, numero(num(t, "VALOR")));
        rd.Imp(9, 1, QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"));
        rd.Imp(10, 1, QStringLiteral("AO MES"));
        const QString obs = observacaoNotas(t);
        if (!obs.isEmpty()) {
            rd.ImpF(12, 1, obs.mid(0, 55), {comp20});
            rd.ImpF(13, 1, obs.mid(55, 111), {comp20});
        }
        rd.ImpF(15, 5, txt(t, "RAZAO_SOCIAL") + QStringLiteral(" - ") + txt(t, "CNPJ_CLIENTE"), {comp20});
        rd.ImpF(16, 5, txt(t, "ENDERECO") + QStringLiteral(" - ") + txt(t, "BAIRRO"), {comp20});
        rd.ImpF(17, 5, txt(t, "CEP") + QStringLiteral(" - ") + txt(t, "CIDADE") + QStringLiteral(" - ") + txt(t, "UF"), {comp20});
    });
}
