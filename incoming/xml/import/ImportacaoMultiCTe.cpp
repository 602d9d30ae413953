#include "ImportacaoMultiCTe.h"

#include <algorithm>

#include "DateTime.h"
#include "ImportacaoXml.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_RegraImpostoEntrada.h"

#include <memory>

namespace erp::entrada::xml {

namespace {

std::unique_ptr<TQuery> consulta(TDatabase *db, const QString &sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(QStringLiteral("/*PRG# 1757*/ ") + sql);
    return q;
}

// The row's table and key column: a load list's CT-e or a complementary one.
QString tabela(bool complementar)
{
    return complementar ? QStringLiteral("erp_ven.multicte_complementar") : QStringLiteral("erp_ven.item_multicte");
}
QString chaveTabela(bool complementar)
{
    return complementar ? QStringLiteral("id_multicte_complementar") : QStringLiteral("id_item_multicte");
}

void gravaLog(TDatabase *db, qint64 id, const QString &mensagem, bool complementar)
{
    auto q = consulta(db, QStringLiteral("UPDATE %1 SET cte_log_erros = :M WHERE %2 = :I").arg(tabela(complementar), chaveTabela(complementar)));
    q->ParamByName(QStringLiteral("M"))->SetAsString(mensagem.left(4000));
    q->ParamByName(QStringLiteral("I"))->SetAsLargeInt(id);
    q->ExecSQL();
}

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

}  // namespace

ResultadoMultiCTe ImportaMultiCTe(TDatabase *database, int empresa, qint64 idItemMultiCte, QDate entrada, bool complementar)
{
    ResultadoMultiCTe r;
    gravaLog(database, idItemMultiCte, QString(), complementar);
    auto falha = [&](const QString &mensagem) {
        r.erro = mensagem;
        gravaLog(database, idItemMultiCte, mensagem, complementar);
        return r;
    };
    auto linha = consulta(database, QStringLiteral(
        "SELECT cte_chave_acesso, cte_data_emissao, cte_xml FROM %1 WHERE %2 = :I").arg(tabela(complementar), chaveTabela(complementar)));
    linha->ParamByName(QStringLiteral("I"))->SetAsLargeInt(idItemMultiCte);
    linha->Open();
    if (linha->IsEmpty())
        return falha(QStringLiteral("Linha de Multi CTe %1 não encontrada!").arg(idItemMultiCte));
    const QString chave = linha->Fields[0]->AsString().trimmed();
    const QDate emissao = linha->Fields[1]->IsNull() ? QDate() : DateTimeToQDate(linha->Fields[1]->AsDateTime());
    try {
        if (!ImpostoEntradaAutomatico())
            return falha(U("É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte"));
        if (!emissao.isValid() || !ModoImpostoEntradaAutomatico(QDateToDateTime(emissao)))
            return falha(U("Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"));
        // The company's parameters, its account of its own group.
        auto p = consulta(database, QStringLiteral(
            "SELECT coalesce(p.%1, 0), coalesce(p.multicte_conta_contabil, 0),\n"
            "       coalesce(p.multicte_objeto_custo, 0), coalesce(c.possui_centro_custo, 0), c.conta\n"
            "  FROM erp_ven.parametros p\n"
            "  LEFT JOIN erp_fis.conta_contabil c ON c.conta = p.multicte_conta_contabil\n"
            "        AND (c.codigo_empresa = :E OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM erp_fis.filial f\n"
            "                                                          WHERE f.codigo_empresa_filial = :E))\n"
            " WHERE p.codigo_empresa = :E\n"
            " ORDER BY c.codigo_conta_contabil NULLS LAST LIMIT 1")
                                .arg(complementar ? QStringLiteral("multicte_comp_categoria") : QStringLiteral("multicte_categoria")));
        p->ParamByName(QStringLiteral("E"))->SetAsInteger(empresa);
        p->Open();
        const int categoria = p->IsEmpty() ? 0 : p->Fields[0]->AsInteger();
        if (categoria == 0)
            return falha(U("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\n"
                           "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\"."));
        if (p->Fields[1]->AsLargeInt() == 0 || p->Fields[4]->IsNull())
            return falha(U("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\n"
                           "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> "
                           "\"Conta Contábil\"."));
        const qint64 conta = p->Fields[4]->AsLargeInt();
        const qint64 objeto = p->Fields[2]->AsLargeInt();
        if (p->Fields[3]->AsInteger() == 1 && objeto == 0)
            return falha(U("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\n"
                           "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> "
                           "\"Objeto de Custo\"."));
        if (linha->Fields[2]->IsNull() || linha->Fields[2]->AsString().trimmed().isEmpty())
            return falha(QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + chave + U(" não encontrada!"));

        TImportacaoXml imp(database);
        try {
            const QByteArray xml = linha->Fields[2]->AsString().toUtf8();
            if (IdentificaXmlFornecedor(xml).tipo != TipoXml::CTe)
                throw EImportacaoXml(U("O XML da linha não é de um CT-e."));
            imp.Carrega(xml, empresa);
        } catch (const Exception &e) {
            return falha(QStringLiteral("Erro ao importar XML: ") + e.Message() + QStringLiteral(" - Chave de Acesso: ") + chave);
        }
        const QDate dia = entrada.isValid() ? entrada : emissao;
        imp.MapeiaCategoria(categoria, dia);
        // The row's account and cost object take the whole freight: one line per material, the sum of
        // the components mapped to it.
        for (const LinhaImportacao &l : std::as_const(imp.Linhas)) {
            auto mesmo = std::find_if(imp.Distribuicao.begin(), imp.Distribuicao.end(),
                                      [&](const DistribuicaoImportacao &d) { return d.material == l.material; });
            if (mesmo != imp.Distribuicao.end())
                mesmo->valor += l.valor;
            else
                imp.Distribuicao << DistribuicaoImportacao{l.idItem, l.material, l.almoxarifado, conta, objeto, l.valor};
        }
        r.nota = imp.Importa(dia, emissao);
        if (!imp.Fechada) {
            // Written but left open: the row says so, the invoice stays for the user to close.
            return falha(QStringLiteral("Erro ao importar nota ") + imp.Cabecalho().numeroNota +
                         U(" - Multi CTe importado com inconsistências: ") + imp.ErroFechamento);
        }
    } catch (const Exception &e) {
        r.nota = 0;
        return falha(e.Message());
    }
    return r;
}

}  // namespace erp::entrada::xml
